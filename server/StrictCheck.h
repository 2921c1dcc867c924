#pragma once

#include <string>
#include <vector>

#include "server/MethodTable.h"
#include "server/ServerTypes.h"
#include "server/Wire.h"

namespace server {

// Strict protocol mode: a request is rebuilt with the client's own algorithm (sorted keys, canonical
// percent coding, <R></R> rows, the payload form and Base64 layout of its level, the envelope) and
// compared byte for byte with what came, together with the three header lines the client writes and
// the key sets of the saved objects whose keys are fixed. Each difference is one finding, with the
// first differing offset; an empty list means the request is exactly the client's.
std::vector<std::string> strictFindings(const HttpRequest& request, const MethodInfo& method,
                                        const std::string& serviceNamespace, PayloadForm form,
                                        const PayloadKeys& keys, const Document& document);

// The keys the client's writer puts into a saved object of fixed shape, or an empty list when the
// object's keys vary (quests, friend and point lists) or it is not one the writer knows.
std::vector<std::string> writerKeySet(int type, const std::string& name);

}  // namespace server
