#pragma once
#include <string>

namespace vandrel {

// Opens a web address in the user's browser; nothing waits for it, nothing is examined.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& url) = 0;
};

class DesktopBrowser final : public Browser {
public:
    void open(const std::string& url) override;
};

}  // namespace vandrel
