#pragma once
namespace vandrel {

// The width of the screen, to centre the main window.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual int screenWidth() const = 0;
};

class QtDesktop final : public Desktop {
public:
    int screenWidth() const override;
};

}  // namespace vandrel
