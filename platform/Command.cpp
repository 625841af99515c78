// The edge of every command: its errors shown in the standard error box.
#include "platform/Command.h"

#include <QString>
#include <exception>
#include <new>

#include "platform/core/Errors.h"
#include "platform/UiServices.h"

bool runCommand(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it must be caught first to get this text.
        ui().showError(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        ui().showError(QString::fromStdString(error.what()));
    } catch (...) {
        ui().showError(QStringLiteral("Unexpected error"));
    }
    return false;
}
