#pragma once

#include <string>

#include "engine/graphics/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class NodeDrawer;

// A label drawn from a picture of equal-width characters (digits and a few signs), the first of
// which is `firstChar`. Its width is the item width times the length of the text.
class DigitLabel : public Widget {
public:
    static DigitLabel* create();
    static DigitLabel* create(const std::string& text, const std::string& atlasFile, Size itemSize,
                              char firstChar);
    DigitLabel() = default;
    const char* typeName() const override { return "DigitLabel"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    void describeState(std::string& out) const override;

    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    void setAtlas(const std::string& file, Size itemSize, char firstChar);
    const Picture& atlas() const { return m_atlas; }
    Size itemSize() const { return m_itemSize; }
    char firstChar() const { return m_firstChar; }

protected:
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    void relayout();

    std::string m_text;
    Picture m_atlas;
    Size m_itemSize;
    char m_firstChar = '0';
};

}  // namespace engine
