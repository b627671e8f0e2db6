/*
 * HyperlinkClient.h - a host's handle on one Hyperlink control created from the
 * run-time loaded library "Tarvik.Hyperlink".
 *
 * create() finds the library (program folder first, then the installed folders
 * the host names, then the registration), loads it, makes an instance through
 * DllGetClassObject and the class factory, connects the host's event sink and
 * site, and loads the saved properties.
 * Failure is a value: a null control plus one line of text saying why, which a
 * host prints and then carries on without the control.
 *
 * The members are reached only through dispatch ids: URLFormat, RichWordOver,
 * URLLaunch, URL and the format properties. URLChanged arrives as a Qt signal,
 * emitted synchronously inside RichWordOver.
 */
#pragma once

#include "hyperlink/ControlAbi.h"
#include "hyperlink/host/ControlLocator.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class QLibrary;
class QTextEdit;
class QWidget;

namespace zelmora::hyperlink {

class HostPropertyBag;

struct HyperlinkLoadOptions {
    QString programFolder;        // empty: the running program's folder
    QStringList installedFolders; // looked in after the program folder; empty: none
    QString registryFolder;       // empty: the user's control registry
    bool runTime = true;          // false: a design host, which shows the control's face
    const HostPropertyBag* savedProperties = nullptr; // null: nothing saved, defaults
};

class HyperlinkClient;

struct HyperlinkLoad {
    std::unique_ptr<HyperlinkClient> control; // null when the control is unavailable
    QString error;                            // one line saying why; empty on success
};

struct DispatchOutcome {
    ZlResult status = ZL_S_OK;
    QVariant value; // invalid for an empty result
};

struct MemberDescription {
    QString name;
    std::int32_t kind = 0;
    QString helpString;
};

class HyperlinkClient : public QObject {
    Q_OBJECT

public:
    static HyperlinkLoad create(const HyperlinkLoadOptions& options = {});
    // The control from the first candidate of `search` that gives one, as
    // create() does once it has looked.
    static HyperlinkLoad create(const ControlSearch& search, const HyperlinkLoadOptions& options);
    ~HyperlinkClient() override;

    QString libraryPath() const;

    ZlResult URLFormat(QTextEdit* rtb);
    ZlResult RichWordOver(QWidget* frm, QTextEdit* rch, float& x, float& y);
    // value: invalid when there was no address, else the open action's code (int)
    DispatchOutcome URLLaunch();
    QString URL();

    std::optional<std::int32_t> dispIdOfName(const char* name) const;
    std::optional<MemberDescription> memberInfo(std::int32_t dispId) const;
    DispatchOutcome getProperty(std::int32_t dispId);
    // value: bool, qint16, int or float, which the control converts to the
    // property's type (see VariantConversion.h); any other kind is refused as
    // ZL_E_TYPEMISMATCH.
    ZlResult setProperty(std::int32_t dispId, const QVariant& value);

    ZlResult initNew();
    ZlResult load(const HostPropertyBag& bag);
    ZlResult save(HostPropertyBag& bag);
    QSize resize(const QSize& requested);
    QWidget* widget() const;

    // The library's own answer to DllCanUnloadNow (ZL_S_OK or ZL_S_FALSE).
    ZlResult libraryCanUnloadNow() const;

signals:
    void URLChanged();
    void propertyChanged(std::int32_t dispId);

private:
    HyperlinkClient(std::unique_ptr<QLibrary> library, ZlDispatch* dispatch, QString libraryPath);
    DispatchOutcome invoke(std::int32_t dispId, std::int32_t flags, ZlVariant* args,
                           std::int32_t count);

    std::unique_ptr<QLibrary> library_;
    QString libraryPath_; // as found, not the name it was loaded by
    ZlDispatch* dispatch_;
    ZlSite site_{};
    ZlEventSink sink_{};
    std::uint32_t cookie_ = 0;
};

} // namespace zelmora::hyperlink
