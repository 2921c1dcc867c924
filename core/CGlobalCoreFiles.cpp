#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/CGlobalCore.h"
#include "engine/base/Files.h"

// The two files the game keeps on the device, both in the writable folder:
// "option": 45 bytes, little-endian, in the order OptBGM, OptEffect, OptVibrate, OptPush (one byte
//   each), TutoCheck, TutoCheck2, TutoCheck3 (four bytes each), LanguageIdx (one byte),
//   OptNetResultHide and the six OptFlags (four bytes each).
// "close": text; the number of hidden notices, then per notice in name order its name and the day
//   it was hidden, each on a line of its own. Names come from the server, so "%", blank, tab, CR and
//   LF in them are written as "%25", "%20", "%09", "%0D" and "%0A", which keeps one name on one line.
// "golf": text; the number of players, then per player in id order the sign-in id (encoded as the
//   names above) on a line and, on the next, the courses opened (0..4) and the four courses' play
//   types opened (0..2), separated by blanks.

namespace {

constexpr std::size_t kOptionSize = 45;

std::string writablePath(const char* name) {
    return engine::Files::instance().writableDir() + name;
}

// Reads the fields of "option" in order; a field not wholly inside the bytes read is left as it is.
class OptionReader {
public:
    explicit OptionReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
    void byte(unsigned char& field) {
        if (m_pos + 1 <= m_bytes.size()) field = m_bytes[m_pos];
        m_pos += 1;
    }
    void int32(int& field) {
        if (m_pos + 4 <= m_bytes.size()) {
            std::uint32_t v = 0;
            for (int i = 3; i >= 0; --i) v = (v << 8) | m_bytes[m_pos + static_cast<std::size_t>(i)];
            field = static_cast<int>(v);
        }
        m_pos += 4;
    }

private:
    const std::vector<unsigned char>& m_bytes;
    std::size_t m_pos = 0;
};

void putInt32(std::vector<unsigned char>& out, int value) {
    std::uint32_t v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

bool mustEncode(unsigned char c) {
    return c == '%' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string encodeName(const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (mustEncode(c)) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// False when a "%" is not followed by two hex digits.
bool decodeName(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return false;
        int hi = hexValue(text[i + 1]);
        int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

// A whole line as a decimal number: optional blanks, an optional sign, digits, optional blanks.
bool parseLong(std::string line, long& value) {
    const char* blanks = " \t\r";
    std::size_t start = line.find_first_not_of(blanks);
    if (start == std::string::npos) return false;
    line = line.substr(start, line.find_last_not_of(blanks) - start + 1);
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(line.c_str(), &end, 10);
    if (errno == ERANGE || end != line.c_str() + line.size()) return false;
    // strtol would skip other leading white space too; only a sign or a digit may start.
    if (line[0] != '-' && line[0] != '+' && (line[0] < '0' || line[0] > '9')) return false;
    value = v;
    return true;
}

// Splits at LF; the last line may lack its LF.
class LineReader {
public:
    explicit LineReader(std::string text) : m_text(std::move(text)) {}
    bool next(std::string& line) {
        if (m_pos >= m_text.size()) return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos) end = m_text.size();
        line.assign(m_text, m_pos, end - m_pos);
        m_pos = end + 1;
        return true;
    }

private:
    std::string m_text;
    std::size_t m_pos = 0;
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Replaces the file whole: the bytes go to a temporary file in the same folder, reach the disk, and
// then take the file's name in one step. A crash midway leaves the old file (and at worst a stray
// temporary one), never a short file that would reset every option. False when it cannot be done;
// the old file is then as it was.
bool replaceFile(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new name itself must reach the disk too.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool readWhole(std::FILE* file, std::string& out) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) out.append(buffer, n);
    return !std::ferror(file);
}

struct GolfOpenRow {
    int course = 0;
    int types[4] = {};
};

// Reading stops at the first entry that is cut off or malformed; what came before is kept. Values
// outside what the game can reach are brought within it.
std::map<std::string, GolfOpenRow> readGolfOpen() {
    std::map<std::string, GolfOpenRow> rows;
    std::FILE* file = std::fopen(writablePath("golf").c_str(), "r");
    if (!file) return rows;
    std::string text;
    const bool ok = readWhole(file, text);
    std::fclose(file);
    if (!ok) return rows;
    LineReader lines(std::move(text));
    std::string line;
    long count = 0;
    if (!lines.next(line) || !parseLong(line, count)) return rows;
    std::string encoded;
    std::string id;
    for (long i = 0; i < count; ++i) {
        if (!lines.next(encoded) || !decodeName(encoded, id) || !lines.next(line)) break;
        long values[5] = {};
        std::size_t pos = 0;
        bool whole = true;
        for (long& value : values) {
            const std::size_t start = line.find_first_not_of(' ', pos);
            const std::size_t end = start == std::string::npos ? std::string::npos : line.find(' ', start);
            if (start == std::string::npos || !parseLong(line.substr(start, end - start), value)) {
                whole = false;
                break;
            }
            pos = end == std::string::npos ? line.size() : end;
        }
        if (!whole) break;
        GolfOpenRow row;
        row.course = static_cast<int>(std::clamp(values[0], 0L, 4L));
        for (int k = 0; k < 4; ++k) row.types[k] = static_cast<int>(std::clamp(values[k + 1], 0L, 2L));
        rows[id] = row;
    }
    return rows;
}

}  // namespace

bool CGlobalCore::Load_GolfOpen(const std::string& playerId, int& courseOpen, int (&typeOpen)[4]) {
    const auto rows = readGolfOpen();
    const auto found = rows.find(playerId);
    if (found == rows.end()) return false;
    courseOpen = found->second.course;
    std::copy(std::begin(found->second.types), std::end(found->second.types), std::begin(typeOpen));
    return true;
}

void CGlobalCore::Save_GolfOpen(const std::string& playerId, int courseOpen, const int (&typeOpen)[4]) {
    auto rows = readGolfOpen();
    GolfOpenRow& row = rows[playerId];
    row.course = courseOpen;
    std::copy(std::begin(typeOpen), std::end(typeOpen), std::begin(row.types));
    std::string text = std::to_string(rows.size()) + "\n";
    for (const auto& [id, entry] : rows) {
        text += encodeName(id) + "\n" + std::to_string(entry.course);
        for (int type : entry.types) text += " " + std::to_string(type);
        text += "\n";
    }
    replaceFile(writablePath("golf"), text);
}

std::string CGlobalCore::GetLanguageCode(int index) {
    switch (index) {
        case 1:
            return "en";
        case 2:
            return "es";
        case 3:
            return "jp";
        case 4:
            return "cn";
        default:
            return "ko";
    }
}

int CGlobalCore::GetLanguageCode2(std::string code) {
    if (code == "en") return 1;
    if (code == "es") return 2;
    if (code == "jp") return 3;
    if (code == "cn") return 4;
    return 0;
}

void CGlobalCore::SetPush(bool) {}

void CGlobalCore::Load_Option() {
    std::string path = writablePath("option");
    std::vector<unsigned char> bytes(kOptionSize);
    bool found = false;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::size_t got = std::fread(bytes.data(), 1, kOptionSize, file);
        // Something that opens but cannot be read (a folder of that name) counts as no file.
        found = std::ferror(file) == 0;
        std::fclose(file);
        bytes.resize(got);
    }
    if (found) {
        // A short file sets the fields it holds and leaves the others as they are.
        OptionReader in(bytes);
        in.byte(OptBGM);
        in.byte(OptEffect);
        in.byte(OptVibrate);
        in.byte(OptPush);
        in.int32(TutoCheck);
        in.int32(TutoCheck2);
        in.int32(TutoCheck3);
        in.byte(LanguageIdx);
        in.int32(OptNetResultHide);
        for (int& flag : OptFlags) in.int32(flag);
        LanguageCode = GetLanguageCode(LanguageIdx);
        FirstRun = 0;
        for (int& flag : OptFlags)
            if (flag != 0 && flag != 1) flag = 0;
    } else {
        OptBGM = OptEffect = OptVibrate = OptPush = 1;
        TutoCheck = TutoCheck2 = TutoCheck3 = 0;
        LanguageIdx = static_cast<unsigned char>(GetLanguageCode2(LanguageCode));
        OptNetResultHide = 0;
        for (int& flag : OptFlags) flag = 0;
        // Nothing is written yet: the first run lasts until the language popup's OK saves the
        // file, so a player who leaves before accepting the terms meets the popup again.
        FirstRun = 1;
    }
    if (TutoCheck == 0) TutoCheck2 = TutoCheck3 = 0;
    if (OptNetResultHide != 0 && OptNetResultHide != 1) OptNetResultHide = 0;
    SetPush(OptPush != 0);
}

void CGlobalCore::Save_Option() {
    std::vector<unsigned char> bytes;
    bytes.reserve(kOptionSize);
    bytes.push_back(OptBGM);
    bytes.push_back(OptEffect);
    bytes.push_back(OptVibrate);
    bytes.push_back(OptPush);
    putInt32(bytes, TutoCheck);
    putInt32(bytes, TutoCheck2);
    putInt32(bytes, TutoCheck3);
    bytes.push_back(LanguageIdx);
    putInt32(bytes, OptNetResultHide);
    for (int flag : OptFlags) putInt32(bytes, flag);

    replaceFile(writablePath("option"), std::string(bytes.begin(), bytes.end()));
}

void CGlobalCore::Load_WebView() {
    std::string path = writablePath("close");
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        replaceFile(path, "0\n");
        return;
    }
    std::string text;
    bool ok = readWhole(file, text);
    std::fclose(file);
    if (!ok) return;

    // Reading stops at the first entry that is cut off or malformed; what came before is kept.
    LineReader lines(std::move(text));
    std::string line;
    long count = 0;
    if (!lines.next(line) || !parseLong(line, count)) return;
    std::string encoded;
    std::string name;
    for (long i = 0; i < count; ++i) {
        long day = 0;
        if (!lines.next(encoded) || !decodeName(encoded, name)) return;
        if (!lines.next(line) || !parseLong(line, day)) return;
        WebViewClose.emplace(name, day);
    }
}

void CGlobalCore::Save_WebView() {
    std::string text = std::to_string(WebViewClose.size()) + "\n";
    for (const auto& [name, day] : WebViewClose) {
        text += encodeName(name);
        text += "\n";
        text += std::to_string(day);
        text += "\n";
    }
    replaceFile(writablePath("close"), text);
}
