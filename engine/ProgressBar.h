/*
 * Declares a widget that holds a percentage and a picture; setters only store the values, and
 * copyFrom() takes them over from another bar.
 */
#pragma once

#include <string>

#include "engine/Picture.h"
#include "engine/Widget.h"

namespace engine {

// A bar filled to a percentage of its width.
class ProgressBar : public Widget {
public:
    static ProgressBar* create();
    ProgressBar() = default;
    const char* typeName() const override { return "ProgressBar"; }

    // Clamped to 0..100.
    void setProgress(float percent);
    float progress() const { return m_progress; }
    // Replaces name and source together; an empty name leaves picture().empty() true.
    void setPicture(const std::string& name, PictureSource source) { m_picture = Picture(name, source); }
    const Picture& picture() const { return m_picture; }

protected:
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    // A percentage from 0 to 100, not a fraction.
    float m_progress = 0;
    Picture m_picture;
};

}  // namespace engine
