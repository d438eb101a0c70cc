#pragma once
// What the crosshair can pick as a target: shows or hides its aim outline.

class IHighlightable {
public:
    virtual ~IHighlightable() = default;
    virtual void SetHighlighted(bool on) = 0;
};
