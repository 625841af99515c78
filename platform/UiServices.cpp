// The desktop's message boxes, file, colour and printer dialogs behind UiServices.
#include "platform/UiServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>
#include <utility>

namespace {

// Null stands for the desktop services. The pointer is not owned: whoever installs an object keeps
// it alive until it is replaced.
UiServices* installed = nullptr;

// Asked anew for each dialog, so a box opens over the window in use at that moment; null when no
// window of the program is active, and the dialog then has no parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

// The suffix of a filter such as "Enhanced Metafile (*.emf)"; the fallback when the
// filter names no single suffix.
QString suffixOf(const QString& filter, const QString& fallback)
{
    // Matches a single plain suffix in parentheses: "(*.emf)" gives "emf", while "(*)" and "(*.png
    // *.jpg)" do not match and give the fallback.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // An empty fallback wins over the filter, so a request without a default suffix never has one
    // added.
    return match.hasMatch() && !fallback.isEmpty() ? match.captured(1) : fallback;
}

std::optional<FileChoice> runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(), request.title, request.initialFolder, request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    const QStringList filters = request.filter.split(QStringLiteral(";;"));
    // The request counts filters from 1: in "Model (*.mod);;All files (*)" index 2 selects
    // filters.at(1). An index out of range leaves the dialog's own initial filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
        // Set here for the initial filter, as the connection below reports only later choices.
        dialog.setDefaultSuffix(suffixOf(filters.at(request.filterIndex - 1), request.defaultSuffix));
    }
    // A name typed without a suffix takes the suffix of the filter chosen at that moment,
    // so a picture saved as "plot" with the EMF filter becomes "plot.emf".
    if (!request.defaultSuffix.isEmpty())
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
            // Both captured references stay valid, because the signal comes while exec runs inside
            // this function.
            dialog.setDefaultSuffix(suffixOf(filter, request.defaultSuffix));
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Back to counting from 1: the second filter has position 1 and is returned as 2. A filter
    // that is not in the list gives -1 + 1 = 0.
    return FileChoice{dialog.selectedFiles().constFirst(),
                      static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}

UiServices& ui()
{
    static DesktopUiServices desktop;
    return installed ? *installed : desktop;
}

// Returns what was installed before, null for the desktop services, so a caller can hand it back
// later to restore the earlier state.
UiServices* setUi(UiServices* services) { return std::exchange(installed, services); }

void DesktopUiServices::showInformation(const QString& text)
{
    QMessageBox::information(dialogParent(), QApplication::applicationName(), text);
}

void DesktopUiServices::showError(const QString& text)
{
    QMessageBox::critical(dialogParent(), QApplication::applicationName(), text);
}

bool DesktopUiServices::confirm(const QString& text)
{
    // OK is the default button, so Enter confirms; closing the box or pressing Escape counts as
    // Cancel and gives false.
    return QMessageBox::question(dialogParent(), QApplication::applicationName(), text,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}

std::optional<FileChoice> DesktopUiServices::openFile(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<FileChoice> DesktopUiServices::saveFile(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QColor> DesktopUiServices::chooseColor(const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, dialogParent());
    // A cancelled colour dialog returns an invalid colour, which becomes "nothing chosen" here.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool DesktopUiServices::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void DesktopUiServices::openDocument(const QString& pathOrAddress)
{
    // Text containing "://" is taken as an address. Anything else is a file path, made absolute
    // against the current directory because a file URL needs a full path.
    const QUrl url = pathOrAddress.contains(QStringLiteral("://"))
        ? QUrl(pathOrAddress)
        : QUrl::fromLocalFile(QFileInfo(pathOrAddress).absoluteFilePath());
    QDesktopServices::openUrl(url);
}
