#include "hyperlink/host/HyperlinkClient.h"

#include "hyperlink/ControlRegistration.h"
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/VariantConversion.h"
#include "hyperlink/host/ControlLocator.h"
#include "hyperlink/host/HostPropertyBag.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace zelmora::hyperlink {

namespace {

struct Bound {
    std::unique_ptr<QLibrary> library;
    ZlDispatch* dispatch = nullptr;
    QString failure;
};

Bound bind(const ControlCandidate& candidate) {
    Bound bound;
    const QString shown = QDir::toNativeSeparators(candidate.libraryPath);
    auto library = std::make_unique<QLibrary>(
        candidate.checkedFile ? candidate.checkedFile->loadName() : candidate.libraryPath);
    if (!library->load()) {
        bound.failure =
            QStringLiteral("%1 cannot be loaded (%2)").arg(shown, library->errorString());
        return bound;
    }
    const auto getClassObject =
        reinterpret_cast<ZlDllGetClassObjectFn>(library->resolve("DllGetClassObject"));
    if (getClassObject == nullptr || library->resolve("DllCanUnloadNow") == nullptr) {
        bound.failure = QStringLiteral("%1 is not a control library").arg(shown);
        library->unload();
        return bound;
    }
    void* factoryObject = nullptr;
    ZlResult status = getClassObject(&candidate.classId, &ZL_IID_ClassFactory, &factoryObject);
    if (status != ZL_S_OK || factoryObject == nullptr) {
        bound.failure = QStringLiteral("%1 does not provide %2 (code %3)")
                            .arg(shown, QStringLiteral(ZL_HYPERLINK_PROGID))
                            .arg(status);
        library->unload();
        return bound;
    }
    auto* factory = static_cast<ZlClassFactory*>(factoryObject);
    void* instance = nullptr;
    status = factory->vtbl->CreateInstance(factory, &ZL_IID__Hyperlink, &instance);
    factory->vtbl->Release(factory);
    if (status != ZL_S_OK || instance == nullptr) {
        bound.failure =
            QStringLiteral("%1 could not create the control (code %2)").arg(shown).arg(status);
        // Nothing of the library is alive any more, so it may go.
        library->unload();
        return bound;
    }
    bound.library = std::move(library);
    bound.dispatch = static_cast<ZlDispatch*>(instance);
    return bound;
}

} // namespace

HyperlinkLoad HyperlinkClient::create(const HyperlinkLoadOptions& options) {
    ControlLocation where;
    where.progId = QStringLiteral(ZL_HYPERLINK_PROGID);
    where.libraryBaseName = QStringLiteral(ZL_HYPERLINK_CLASS_NAME);
    where.knownClassId = ZL_CLSID_Hyperlink;
    where.programFolder = options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                          : options.programFolder;
    where.installedFolders = options.installedFolders;
    where.registryFolder = options.registryFolder.isEmpty() ? ControlRegistration::registryFolder()
                                                            : options.registryFolder;

    return create(ControlLocator::locate(where), options);
}

HyperlinkLoad HyperlinkClient::create(const ControlSearch& search,
                                      const HyperlinkLoadOptions& options) {
    QStringList reasons = search.misses;
    for (const ControlCandidate& candidate : search.candidates) {
        Bound bound = bind(candidate);
        if (bound.dispatch == nullptr) {
            reasons << bound.failure;
            continue;
        }
        std::unique_ptr<HyperlinkClient> client(
            new HyperlinkClient(std::move(bound.library), bound.dispatch, candidate.libraryPath));
        client->site_.userMode = options.runTime ? 1 : 0;
        client->dispatch_->vtbl->SetSite(client->dispatch_, &client->site_);
        const HostPropertyBag nothingSaved;
        const ZlResult loaded =
            client->load(options.savedProperties ? *options.savedProperties : nothingSaved);
        if (loaded != ZL_S_OK) {
            reasons
                << QStringLiteral("its saved properties could not be read (code %1)").arg(loaded);
            continue;
        }
        return {std::move(client), QString()};
    }
    return {nullptr,
            QStringLiteral("%1 is unavailable: %2")
                .arg(QStringLiteral(ZL_HYPERLINK_PROGID), reasons.join(QStringLiteral("; ")))};
}

HyperlinkClient::HyperlinkClient(std::unique_ptr<QLibrary> library, ZlDispatch* dispatch,
                                 QString libraryPath)
    : library_(std::move(library)), libraryPath_(std::move(libraryPath)), dispatch_(dispatch) {
    site_.context = this;
    site_.OnPropertyChanged = [](void* context, std::int32_t dispId) {
        emit static_cast<HyperlinkClient*>(context)->propertyChanged(dispId);
    };
    sink_.context = this;
    sink_.Invoke = [](void* context, std::int32_t dispId) {
        if (dispId == ZL_DISPID_URLChanged)
            emit static_cast<HyperlinkClient*>(context)->URLChanged();
    };
    dispatch_->vtbl->Advise(dispatch_, &sink_, &cookie_);
}

HyperlinkClient::~HyperlinkClient() {
    dispatch_->vtbl->Unadvise(dispatch_, cookie_);
    dispatch_->vtbl->SetSite(dispatch_, nullptr);
    dispatch_->vtbl->Release(dispatch_);
    // The library stays loaded: Qt keeps type and style data that may point into it.
}

QString HyperlinkClient::libraryPath() const {
    return libraryPath_;
}

DispatchOutcome HyperlinkClient::invoke(std::int32_t dispId, std::int32_t flags, ZlVariant* args,
                                        std::int32_t count) {
    ZlVariant result{};
    DispatchOutcome outcome;
    outcome.status = dispatch_->vtbl->Invoke(dispatch_, dispId, flags, args, count, &result);
    outcome.value = toQVariant(result);
    dispatch_->vtbl->ClearVariant(dispatch_, &result);
    return outcome;
}

ZlResult HyperlinkClient::URLFormat(QTextEdit* rtb) {
    ZlVariant box = objectVariant(rtb);
    return invoke(ZL_DISPID_URLFormat, ZL_DISPATCH_METHOD, &box, 1).status;
}

ZlResult HyperlinkClient::RichWordOver(QWidget* frm, QTextEdit* rch, float& x, float& y) {
    ZlVariant args[4] = {objectVariant(frm), objectVariant(rch), floatReferenceVariant(x),
                         floatReferenceVariant(y)};
    return invoke(ZL_DISPID_RichWordOver, ZL_DISPATCH_METHOD, args, 4).status;
}

DispatchOutcome HyperlinkClient::URLLaunch() {
    return invoke(ZL_DISPID_URLLaunch, ZL_DISPATCH_METHOD, nullptr, 0);
}

QString HyperlinkClient::URL() {
    return getProperty(ZL_DISPID_URL).value.toString();
}

std::optional<std::int32_t> HyperlinkClient::dispIdOfName(const char* name) const {
    std::int32_t dispId = 0;
    if (dispatch_->vtbl->GetIDOfName(dispatch_, name, &dispId) != ZL_S_OK)
        return std::nullopt;
    return dispId;
}

std::optional<MemberDescription> HyperlinkClient::memberInfo(std::int32_t dispId) const {
    ZlMemberInfo info{};
    if (dispatch_->vtbl->GetMemberInfo(dispatch_, dispId, &info) != ZL_S_OK)
        return std::nullopt;
    return MemberDescription{QString::fromUtf8(info.name), info.kind,
                             QString::fromUtf8(info.helpString)};
}

DispatchOutcome HyperlinkClient::getProperty(std::int32_t dispId) {
    return invoke(dispId, ZL_DISPATCH_PROPERTYGET, nullptr, 0);
}

ZlResult HyperlinkClient::setProperty(std::int32_t dispId, const QVariant& value) {
    auto argument = fromQVariant(value);
    if (!argument)
        return ZL_E_TYPEMISMATCH;
    return invoke(dispId, ZL_DISPATCH_PROPERTYPUT, &*argument, 1).status;
}

ZlResult HyperlinkClient::initNew() {
    return dispatch_->vtbl->InitNew(dispatch_);
}

ZlResult HyperlinkClient::load(const HostPropertyBag& bag) {
    return dispatch_->vtbl->Load(dispatch_, bag.abi());
}

ZlResult HyperlinkClient::save(HostPropertyBag& bag) {
    return dispatch_->vtbl->Save(dispatch_, bag.abi());
}

QSize HyperlinkClient::resize(const QSize& requested) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    dispatch_->vtbl->Resize(dispatch_, requested.width(), requested.height(), &width, &height);
    return {width, height};
}

QWidget* HyperlinkClient::widget() const {
    return qobject_cast<QWidget*>(static_cast<QObject*>(dispatch_->vtbl->GetWidget(dispatch_)));
}

ZlResult HyperlinkClient::libraryCanUnloadNow() const {
    const auto canUnloadNow =
        reinterpret_cast<ZlDllCanUnloadNowFn>(library_->resolve("DllCanUnloadNow"));
    return canUnloadNow != nullptr ? canUnloadNow() : ZL_E_FAIL;
}

} // namespace zelmora::hyperlink
