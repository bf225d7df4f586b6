#pragma once
// The Russian locale as the user's locale while the object lives; the
// locale before it comes back afterwards.
#include <QLocale>

class RussianLocale {
public:
    RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocale() { QLocale::setDefault(saved_); }
    RussianLocale(const RussianLocale&) = delete;
    RussianLocale& operator=(const RussianLocale&) = delete;

private:
    QLocale saved_;
};
