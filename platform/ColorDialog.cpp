// The colour dialog that keeps its last colour.
#include "platform/ColorDialog.h"

#include "platform/UiServices.h"

bool ColorDialog::execute()
{
    const std::optional<QColor> chosen = ui().chooseColor(Color);
    if (!chosen)
        return false;
    Color = *chosen;
    return true;
}
