// A locale whose decimal separator is ",", set for LC_NUMERIC while the object lives:
// an installed one, or German compiled with localedef into a private folder where the
// locale sources are installed (the locales package).
#pragma once

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
};
