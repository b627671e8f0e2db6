/*
 * Drives the built library from outside, partly through HyperlinkClient and partly through raw
 * entry points resolved with QLibrary. The tests follow a control from loading and member lookup
 * through calls, property puts and saving to its release, then cover registration and the messages
 * given when loading fails. Temporary folders stand in for the registry, handed over either in the
 * load options or through an environment variable. The library's count of objects and locks is
 * shared by the whole process, so a test has to release what it creates.
 */
#include "hyperlink/ControlRegistration.h"
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/host/HostPropertyBag.h"
#include "hyperlink/host/HyperlinkClient.h"
#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelmora::hyperlink::testing {
namespace {

// QStringLiteral accepts nothing but string literals, so both macros must expand to quoted paths.
// The folder is what the client searches; the file is what QLibrary opens directly and what
// recorded paths are compared with.
const QString kLibraryFolder = QStringLiteral(HYPERLINK_LIBRARY_FOLDER);
const QString kLibraryFile = QStringLiteral(HYPERLINK_LIBRARY_FILE);

// Loads the built library as a program beside it would, with an empty registry.
class LoadedControl : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a usable temporary folder there is no empty registry to hand over, so the setup
        // stops before loading.
        ASSERT_TRUE(registry.isValid());
        HyperlinkLoadOptions options;
        options.programFolder = kLibraryFolder;
        options.registryFolder = registry.path();
        HyperlinkLoad loaded = HyperlinkClient::create(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // client without a null check.
        ASSERT_NE(loaded.control, nullptr) << loaded.error.toStdString();
        EXPECT_TRUE(loaded.error.isEmpty());
        client = std::move(loaded.control);
    }

    QTemporaryDir registry;
    // Declared after registry and so destroyed before it: the control is gone by the time its
    // registry folder is deleted.
    std::unique_ptr<HyperlinkClient> client;
};

struct MemberCase {
    const char* name;
    std::int32_t dispId;
    std::int32_t kind;
    const char* helpString;
};

void PrintTo(const MemberCase& row, std::ostream* out) {
    *out << row.name;
}

class Members : public LoadedControl, public ::testing::WithParamInterface<MemberCase> {};

// Goes both ways, from name to id and from id back to name, kind and help text, so an id attached
// to the wrong member shows up even if it is a valid one.
TEST_P(Members, AreFoundByNameAndDescribedByDispatchId) {
    const MemberCase& row = GetParam();
    // Compares whole optionals, so a name that is not found fails the check without an empty
    // optional being dereferenced.
    EXPECT_EQ(client->dispIdOfName(row.name), std::optional<std::int32_t>(row.dispId));
    const auto info = client->memberInfo(row.dispId);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->name, QString::fromLatin1(row.name));
    EXPECT_EQ(info->kind, row.kind);
    EXPECT_EQ(info->helpString, QString::fromLatin1(row.helpString));
}

// The ids are written as numbers, not as the ZL_DISPID constants, so a changed constant cannot
// slip through by changing both sides. Help texts are compared letter for letter; an edit to one
// in the library needs the same edit here.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, Members,
    ::testing::Values(
        MemberCase{"URLFormat", 0x60030004, ZL_MEMBER_METHOD, ""},
        MemberCase{"RichWordOver", 0x60030007, ZL_MEMBER_METHOD,
                   "Use in the RichTextBoxes Move event.  This method will set the MouseIcon "
                   "property of the form to the pointing hand."},
        MemberCase{"URL", 0, ZL_MEMBER_PROPERTY_READONLY,
                   "When the user moves the mouse cursor over a URL in a richtextbox, the URL "
                   "property will be set to that URL.  The URLChanged event is then called."},
        MemberCase{"URLBold", 0x68030003, ZL_MEMBER_PROPERTY_READWRITE,
                   "Determines whether the URLs will be bold before the URLFormat method is "
                   "called."},
        MemberCase{"URLItalic", 0x68030002, ZL_MEMBER_PROPERTY_READWRITE,
                   "Determines whether the URLs will be italic before the URLFormat method is "
                   "called."},
        MemberCase{"URLUnderline", 0x68030001, ZL_MEMBER_PROPERTY_READWRITE,
                   "Determines whether the URLs will be underlined before the URLFormat method "
                   "is called."},
        MemberCase{"URLColour", 0x68030000, ZL_MEMBER_PROPERTY_READWRITE,
                   "Determines what the colour of the URLs before the URLFormat method is "
                   "called."},
        MemberCase{"URLLaunch", 0x6003000C, ZL_MEMBER_METHOD, ""},
        MemberCase{"URLChanged", 1, ZL_MEMBER_EVENT, "Happens when the URL property chnages."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The misses are close ones: "URLFormatPrefix" starts with the name of a real member, and
// 0x60030005 lies between URLFormat (0x60030004) and RichWordOver (0x60030007). Matching by prefix
// or by range of ids would fail here.
TEST_F(LoadedControl, UnknownNamesAndIdsAreNotMembers) {
    EXPECT_EQ(client->dispIdOfName("URLFormatPrefix"), std::nullopt);
    EXPECT_EQ(client->dispIdOfName("IsURLChar"), std::nullopt);
    EXPECT_EQ(client->memberInfo(0x60030005), std::nullopt);
}

TEST_F(LoadedControl, FormatsHoversAndLaunchesThroughDispatchIds) {
    LinkWindow link;
    link.setText(QStringLiteral("If you'd like to donate, please visit www.example.org"));
    ASSERT_EQ(client->URLFormat(link.box), ZL_S_OK);
    EXPECT_EQ(formatMask(*link.box), QString(38, QLatin1Char('.')) + QString(15, QLatin1Char('^')));
    // This must come before RichWordOver, which sets the URL that a launch works with.
    EXPECT_EQ(client->URLLaunch().value, QVariant()) << "nothing hovered yet: empty result";

    QStringList seen;
    // The handler reads URL() while the signal is being delivered, so seen holds the value at each
    // notification and not just the final one.
    QObject::connect(client.get(), &HyperlinkClient::URLChanged, client.get(),
                     [&] { seen << client->URL(); });
    // Counted from zero, the address covers positions 38 to 52, so 45 is well inside it and not at
    // an edge.
    const QPointF over = link.twipsOverCharacter(45);
    float x = static_cast<float>(over.x());
    float y = static_cast<float>(over.y());
    ASSERT_EQ(client->RichWordOver(link.window.get(), link.box, x, y), ZL_S_OK);

    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("http://www.example.org")}));
    EXPECT_EQ(client->URL(), QStringLiteral("http://www.example.org"));
    // The hand cursor is set on the window passed as the first argument, not on the text box.
    EXPECT_EQ(link.window->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(LoadedControl, PropertiesByDispatchIdNotifyTheSite) {
    std::vector<std::int32_t> notified;
    QObject::connect(client.get(), &HyperlinkClient::propertyChanged, client.get(),
                     [&](std::int32_t dispId) { notified.push_back(dispId); });

    EXPECT_EQ(client->setProperty(ZL_DISPID_URLItalic, true), ZL_S_OK);
    EXPECT_EQ(client->setProperty(ZL_DISPID_URLColour, 0x00FF00), ZL_S_OK);

    EXPECT_EQ(client->getProperty(ZL_DISPID_URLItalic).value, QVariant(true));
    EXPECT_EQ(client->getProperty(ZL_DISPID_URLColour).value, QVariant(0x00FF00));
    // Underline was not touched above, so true is its value from creation.
    EXPECT_EQ(client->getProperty(ZL_DISPID_URLUnderline).value, QVariant(true));
    // Two ids in the order of the puts: the three reads in between add none.
    EXPECT_EQ(notified, (std::vector<std::int32_t>{ZL_DISPID_URLItalic, ZL_DISPID_URLColour}));
}

// A property set through the host reaches the control converted as late
// binding converts it, whatever numeric kind the host holds the value in.
struct PutCase {
    const char* name;
    std::int32_t dispId;
    QVariant value;
    QVariant readBack;
};

void PrintTo(const PutCase& row, std::ostream* out) {
    *out << row.name;
}

class PropertyPuts : public LoadedControl, public ::testing::WithParamInterface<PutCase> {};

// The value is read back through the same dispatch id, so the check covers the type the property
// hands out as well as the number.
TEST_P(PropertyPuts, ConvertTheValueToThePropertysType) {
    const PutCase& row = GetParam();
    ASSERT_EQ(client->setProperty(row.dispId, row.value), ZL_S_OK);
    EXPECT_EQ(client->getProperty(row.dispId).value, row.readBack);
}

// A float halfway between two integers goes to the even one, so 254.5 gives 254 and not 255. True
// becomes -1 as a colour. For the Boolean properties any non-zero number is true, and 0.5 shows
// that the test is made on the fraction itself: rounding to an integer first would give 0 and so
// false.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, PropertyPuts,
    ::testing::Values(
        PutCase{"ColourFromAFloatRoundsToEven", ZL_DISPID_URLColour, QVariant(254.5f),
                QVariant(254)},
        PutCase{"ColourFromAnInt16", ZL_DISPID_URLColour, QVariant::fromValue<qint16>(-2),
                QVariant(-2)},
        PutCase{"ColourFromTrue", ZL_DISPID_URLColour, QVariant(true), QVariant(-1)},
        PutCase{"BoldFromAFloatFraction", ZL_DISPID_URLBold, QVariant(0.5f), QVariant(true)},
        PutCase{"ItalicFromAnInt32", ZL_DISPID_URLItalic, QVariant(2), QVariant(true)},
        PutCase{"UnderlineFromAFloatZero", ZL_DISPID_URLUnderline, QVariant(0.0f),
                QVariant(false)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct RefusedPutCase {
    const char* name;
    std::int32_t dispId;
    QVariant value;
};

void PrintTo(const RefusedPutCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedPropertyPuts : public LoadedControl,
                            public ::testing::WithParamInterface<RefusedPutCase> {};

TEST_P(RefusedPropertyPuts, AreATypeMismatchAndChangeNothing) {
    const RefusedPutCase& row = GetParam();
    // Taken from the control rather than written as a constant, so the row holds whatever the
    // property's starting value is.
    const QVariant before = client->getProperty(row.dispId).value;
    EXPECT_EQ(client->setProperty(row.dispId, row.value), ZL_E_TYPEMISMATCH);
    EXPECT_EQ(client->getProperty(row.dispId).value, before);
}

// 3.0e9 is above 2147483647, the largest Int32, and is refused rather than wrapped or clamped. A
// double is refused by its kind, although 254.0 would fit exactly, and the text "true" is not
// parsed into a Boolean.
INSTANTIATE_TEST_SUITE_P(Hyperlink, RefusedPropertyPuts,
                         ::testing::Values(RefusedPutCase{"ColourFromAFloatBeyondInt32",
                                                          ZL_DISPID_URLColour, QVariant(3.0e9f)},
                                           RefusedPutCase{"ColourFromADouble", ZL_DISPID_URLColour,
                                                          QVariant(254.0)},
                                           RefusedPutCase{"BoldFromText", ZL_DISPID_URLBold,
                                                          QVariant(QStringLiteral("true"))}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct BadCall {
    const char* name;
    std::int32_t dispId;
    std::int32_t flags;
    // The count Invoke is told. The argument array has four slots whatever this says, so a row can
    // pass fewer than it holds but must not ask for more than four.
    int argumentCount;
    ZlVariantType argumentType;
    ZlResult expected;
};

void PrintTo(const BadCall& row, std::ostream* out) {
    *out << row.name;
}

// A raw instance straight from the library, as a C host holds it.
class BadCalls : public ::testing::TestWithParam<BadCall> {
protected:
    // Takes the path of a C host: resolve the entry point, ask it for the class factory, have the
    // factory create an instance, then keep the instance's dispatch interface for the test.
    void SetUp() override {
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        const auto getClassObject =
            reinterpret_cast<ZlDllGetClassObjectFn>(library.resolve("DllGetClassObject"));
        ASSERT_NE(getClassObject, nullptr);
        void* factory = nullptr;
        ASSERT_EQ(getClassObject(&ZL_CLSID_Hyperlink, &ZL_IID_ClassFactory, &factory), ZL_S_OK);
        auto* classFactory = static_cast<ZlClassFactory*>(factory);
        void* instance = nullptr;
        const ZlResult created =
            classFactory->vtbl->CreateInstance(classFactory, &ZL_IID_Dispatch, &instance);
        // The factory is released before the result is checked, because a failed ASSERT returns at
        // once and would leave the reference held. The instance stays usable without the factory.
        classFactory->vtbl->Release(classFactory);
        ASSERT_EQ(created, ZL_S_OK);
        dispatch = static_cast<ZlDispatch*>(instance);
    }
    void TearDown() override {
        // TearDown also runs when SetUp has failed, and then there may be no instance to release.
        if (dispatch != nullptr)
            dispatch->vtbl->Release(dispatch);
    }

    QLibrary library{kLibraryFile};
    ZlDispatch* dispatch = nullptr;
};

TEST_P(BadCalls, AreRefusedWithTheirReason) {
    const BadCall& row = GetParam();
    QTextEdit box;
    ZlVariant arguments[4]{};
    // Fills all four slots with the same kind. Object rows point at a real text box, so those rows
    // are refused for their count or for an object in the wrong place, not for a null pointer; in
    // the other rows the payload stays zero.
    for (ZlVariant& argument : arguments) {
        argument.type = row.argumentType;
        if (row.argumentType == ZL_VT_OBJECT)
            argument.value.object = static_cast<QObject*>(&box);
    }
    ZlVariant result{};
    // Starts as an integer so that the check for ZL_VT_EMPTY proves that a refused call clears the
    // result instead of leaving it alone.
    result.type = ZL_VT_I4;

    EXPECT_EQ(dispatch->vtbl->Invoke(dispatch, row.dispId, row.flags, arguments, row.argumentCount,
                                     &result),
              row.expected);
    EXPECT_EQ(result.type, ZL_VT_EMPTY);
}

// Some rows are wrong in two ways and so fix the order of the checks. RichWordOver with three
// objects also has an object where a coordinate belongs, yet the count is what gets reported.
// Writing the read-only URL, or getting a method as a property, gives the same answer as an
// unknown id: the member exists, but not for that kind of call.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, BadCalls,
    ::testing::Values(BadCall{"UnknownDispatchId", 0x60030005, ZL_DISPATCH_METHOD, 0, ZL_VT_EMPTY,
                              ZL_E_MEMBERNOTFOUND},
                      BadCall{"EventIdIsNoMember", ZL_DISPID_URLChanged, ZL_DISPATCH_METHOD, 0,
                              ZL_VT_EMPTY, ZL_E_MEMBERNOTFOUND},
                      BadCall{"URLIsReadOnly", ZL_DISPID_URL, ZL_DISPATCH_PROPERTYPUT, 1, ZL_VT_I4,
                              ZL_E_MEMBERNOTFOUND},
                      BadCall{"URLFormatWithoutItsBox", ZL_DISPID_URLFormat, ZL_DISPATCH_METHOD, 0,
                              ZL_VT_EMPTY, ZL_E_BADPARAMCOUNT},
                      BadCall{"URLFormatWithANumber", ZL_DISPID_URLFormat, ZL_DISPATCH_METHOD, 1,
                              ZL_VT_I4, ZL_E_TYPEMISMATCH},
                      BadCall{"RichWordOverWithThreeArguments", ZL_DISPID_RichWordOver,
                              ZL_DISPATCH_METHOD, 3, ZL_VT_OBJECT, ZL_E_BADPARAMCOUNT},
                      BadCall{"RichWordOverWithObjectsForCoordinates", ZL_DISPID_RichWordOver,
                              ZL_DISPATCH_METHOD, 4, ZL_VT_OBJECT, ZL_E_TYPEMISMATCH},
                      BadCall{"URLLaunchWithAnArgument", ZL_DISPID_URLLaunch, ZL_DISPATCH_METHOD, 1,
                              ZL_VT_I4, ZL_E_BADPARAMCOUNT},
                      BadCall{"BoldFromAnObject", ZL_DISPID_URLBold, ZL_DISPATCH_PROPERTYPUT, 1,
                              ZL_VT_OBJECT, ZL_E_TYPEMISMATCH},
                      BadCall{"MethodCalledAsProperty", ZL_DISPID_URLLaunch,
                              ZL_DISPATCH_PROPERTYGET, 0, ZL_VT_EMPTY, ZL_E_MEMBERNOTFOUND}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LoadedControl, SavedPropertiesRoundTripAndDefaultsAreNotWritten) {
    HostPropertyBag defaults;
    ASSERT_EQ(client->initNew(), ZL_S_OK);
    ASSERT_EQ(client->save(defaults), ZL_S_OK);
    // With every property at its default the bag drops each write, so saving succeeds and stores
    // nothing.
    EXPECT_TRUE(defaults.values().isEmpty());

    ASSERT_EQ(client->setProperty(ZL_DISPID_URLUnderline, false), ZL_S_OK);
    HostPropertyBag saved;
    ASSERT_EQ(client->save(saved), ZL_S_OK);
    // Just the changed property leaves a key. Underline is saved as an Int16, so false arrives in
    // the bag as 0.
    EXPECT_EQ(saved.values().keys(), QStringList{QStringLiteral("URLUnderline")});
    EXPECT_EQ(saved.values().value(QStringLiteral("URLUnderline")), QVariant::fromValue<qint16>(0));

    HyperlinkLoadOptions options;
    options.programFolder = kLibraryFolder;
    options.registryFolder = registry.path();
    // The options hold a pointer to the bag, not a copy. As saved is declared before reloaded, it
    // outlives the new control.
    options.savedProperties = &saved;
    HyperlinkLoad reloaded = HyperlinkClient::create(options);
    ASSERT_NE(reloaded.control, nullptr) << reloaded.error.toStdString();
    EXPECT_EQ(reloaded.control->getProperty(ZL_DISPID_URLUnderline).value, QVariant(false));
    // Colour and bold have no key in the bag, so these values come from the defaults that the
    // control supplies while reading.
    EXPECT_EQ(reloaded.control->getProperty(ZL_DISPID_URLColour).value, QVariant(0xFF0000));
    EXPECT_EQ(reloaded.control->getProperty(ZL_DISPID_URLBold).value, QVariant(false));
}

TEST_F(LoadedControl, ResizeKeepsTheFacesSizeAndTheFaceStaysHiddenAtRunTime) {
    // The first call tells the test what size the face has, so no pixel size is fixed here. Asking
    // for 500 by 500 and then for 1 by 1 shows that it neither grows nor shrinks.
    const QSize faceSize = client->resize(QSize(500, 500));
    EXPECT_LT(faceSize.width(), 500);
    EXPECT_EQ(client->resize(QSize(1, 1)), faceSize);
    ASSERT_NE(client->widget(), nullptr);
    // Shows the widget directly, past the client, and it must still stay hidden.
    client->widget()->show();
    EXPECT_FALSE(client->widget()->isVisible());
}

// DllCanUnloadNow answers through a second handle on the same library, which
// stays valid after the client has gone.
TEST(HyperlinkLibrary, CanUnloadOnlyWhenNoObjectOrLockRemains) {
    QLibrary library(kLibraryFile);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto canUnloadNow =
        reinterpret_cast<ZlDllCanUnloadNowFn>(library.resolve("DllCanUnloadNow"));
    const auto getClassObject =
        reinterpret_cast<ZlDllGetClassObjectFn>(library.resolve("DllGetClassObject"));
    ASSERT_NE(canUnloadNow, nullptr);
    ASSERT_NE(getClassObject, nullptr);
    // Holds only if earlier tests in the same process have released their objects: handles on one
    // library file share the loaded library and with it the count.
    EXPECT_EQ(canUnloadNow(), ZL_S_OK);

    QTemporaryDir registry;
    HyperlinkLoadOptions options;
    options.programFolder = kLibraryFolder;
    options.registryFolder = registry.path();
    HyperlinkLoad loaded = HyperlinkClient::create(options);
    ASSERT_NE(loaded.control, nullptr) << loaded.error.toStdString();
    EXPECT_EQ(canUnloadNow(), ZL_S_FALSE) << "a live instance";
    // Destroying the client gives up the control instance, and the count must fall back to zero at
    // once.
    loaded.control.reset();
    EXPECT_EQ(canUnloadNow(), ZL_S_OK);

    void* object = nullptr;
    ASSERT_EQ(getClassObject(&ZL_CLSID_Hyperlink, &ZL_IID_ClassFactory, &object), ZL_S_OK);
    auto* factory = static_cast<ZlClassFactory*>(object);
    EXPECT_EQ(canUnloadNow(), ZL_S_FALSE) << "a live class factory";
    // The lock is taken through the factory, which is then released, so from here the lock alone
    // keeps the library in use.
    factory->vtbl->LockServer(factory, 1);
    factory->vtbl->Release(factory);
    EXPECT_EQ(canUnloadNow(), ZL_S_FALSE) << "a lock";
    // The first factory is gone, so a new one is fetched to undo the lock. That works because the
    // lock belongs to the library and not to the factory that took it.
    ASSERT_EQ(getClassObject(&ZL_CLSID_Hyperlink, &ZL_IID_ClassFactory, &object), ZL_S_OK);
    factory = static_cast<ZlClassFactory*>(object);
    factory->vtbl->LockServer(factory, 0);
    // The lock is undone by now, but this factory still counts as a live object until released;
    // ZL_S_OK can be expected only after this line.
    factory->vtbl->Release(factory);
    EXPECT_EQ(canUnloadNow(), ZL_S_OK);
}

TEST(HyperlinkLibrary, HandsOutOnlyItsOwnClassAndInterfaces) {
    QLibrary library(kLibraryFile);
    ASSERT_TRUE(library.load());
    const auto getClassObject =
        reinterpret_cast<ZlDllGetClassObjectFn>(library.resolve("DllGetClassObject"));
    // A non-null start value shows that a refused request sets the output to null. A caller that
    // skips the result code then cannot mistake an old pointer for an object.
    void* object = reinterpret_cast<void*>(0x1);
    // Asks with the type library's id in place of a class id, and the class is judged first: the
    // interface requested here is one that the right class would give. The next request has the
    // right class but an interface its factory does not offer, which is a different error.
    EXPECT_EQ(getClassObject(&ZL_LIBID_Tarvik, &ZL_IID_ClassFactory, &object),
              ZL_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(getClassObject(&ZL_CLSID_Hyperlink, &ZL_IID_Dispatch, &object), ZL_E_NOINTERFACE);

    ASSERT_EQ(getClassObject(&ZL_CLSID_Hyperlink, &ZL_IID_ClassFactory, &object), ZL_S_OK);
    auto* factory = static_cast<ZlClassFactory*>(object);
    void* instance = reinterpret_cast<void*>(0x1);
    // CreateInstance keeps the same rule as the entry point: an interface it does not offer yields
    // an error and a null output.
    EXPECT_EQ(factory->vtbl->CreateInstance(factory, &ZL_DIID___Hyperlink, &instance),
              ZL_E_NOINTERFACE);
    EXPECT_EQ(instance, nullptr);
    factory->vtbl->Release(factory);
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registry.isValid());
        ASSERT_TRUE(emptyProgramFolder.isValid());
        // Points the library's register functions and the loader at the temporary folder. It must
        // be set before either is used, or they would work on another registry. The load options
        // below leave registryFolder alone, so the variable is the one thing that steers them
        // here.
        qputenv(ControlRegistration::kRegistryVariable, registry.path().toLocal8Bit());
        ASSERT_TRUE(library.load());
        registerServer =
            reinterpret_cast<ZlDllRegisterServerFn>(library.resolve("DllRegisterServer"));
        unregisterServer =
            reinterpret_cast<ZlDllUnregisterServerFn>(library.resolve("DllUnregisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_NE(unregisterServer, nullptr);
    }
    // The environment belongs to the whole process, and a later test would otherwise be sent to a
    // folder that has been deleted.
    void TearDown() override { qunsetenv(ControlRegistration::kRegistryVariable); }

    // Nothing lies beside the program in this folder, so a control can be created only by way of
    // the registration record.
    HyperlinkLoad createFromEmptyFolder() {
        HyperlinkLoadOptions options;
        options.programFolder = emptyProgramFolder.path();
        return HyperlinkClient::create(options);
    }

    QTemporaryDir registry;
    QTemporaryDir emptyProgramFolder;
    QLibrary library{kLibraryFile};
    ZlDllRegisterServerFn registerServer = nullptr;
    ZlDllUnregisterServerFn unregisterServer = nullptr;
};

TEST_F(Registry, RegisteringRecordsTheClassWhereTheLoaderFindsIt) {
    ASSERT_EQ(registerServer(), ZL_S_OK);

    QFile record(
        ControlRegistration::registrationFile(registry.path(), QStringLiteral("Tarvik.Hyperlink")));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QJsonObject fields = QJsonDocument::fromJson(record.readAll()).object();
    EXPECT_EQ(fields.value(QStringLiteral("progId")).toString(),
              QStringLiteral("Tarvik.Hyperlink"));
    EXPECT_EQ(fields.value(QStringLiteral("classId")).toString(),
              QStringLiteral("{FF473ABA-F55C-4B6D-906A-EA760BA86579}"));
    EXPECT_EQ(fields.value(QStringLiteral("typeLibraryName")).toString(), QStringLiteral("Tarvik"));
    EXPECT_EQ(fields.value(QStringLiteral("typeLibraryVersion")).toString(), QStringLiteral("2.0"));
    EXPECT_EQ(fields.value(QStringLiteral("miscStatus")).toInt(), 0x00020591);
    // The recorded path and the one from the build may spell the same file differently, through
    // links or relative parts, so both are made canonical first.
    EXPECT_EQ(QFileInfo(fields.value(QStringLiteral("libraryPath")).toString()).canonicalFilePath(),
              QFileInfo(kLibraryFile).canonicalFilePath());

    // Reading the fields shows what was recorded; loading through the record shows that the loader
    // can act on it.
    HyperlinkLoad loaded = createFromEmptyFolder();
    ASSERT_NE(loaded.control, nullptr) << loaded.error.toStdString();
    EXPECT_EQ(QFileInfo(loaded.control->libraryPath()).canonicalFilePath(),
              QFileInfo(kLibraryFile).canonicalFilePath());
}

TEST_F(Registry, UnregisteringRemovesTheRecordAndTheLoaderThenSaysSo) {
    ASSERT_EQ(registerServer(), ZL_S_OK);
    ASSERT_EQ(unregisterServer(), ZL_S_OK);
    // The folder must be quite empty, so removing the record may leave no other file behind.
    EXPECT_TRUE(QDir(registry.path()).isEmpty());
    EXPECT_EQ(unregisterServer(), ZL_S_OK) << "nothing left to remove is no failure";

    const HyperlinkLoad loaded = createFromEmptyFolder();
    EXPECT_EQ(loaded.control, nullptr);
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("not registered")))
        << loaded.error.toStdString();
}

struct MissingCase {
    const char* name;
    const char* libraryContent; // written as libHyperlink.so in the program folder; null: none
    const char* registration;   // registration record; null: none; %1 is a missing path
    // A part of the message, not the whole of it; the fixed opening and the absence of line breaks
    // are checked for all rows alike.
    const char* expectedReason;
};

void PrintTo(const MissingCase& row, std::ostream* out) {
    *out << row.name;
}

class Unavailable : public ::testing::TestWithParam<MissingCase> {};

TEST_P(Unavailable, GivesNoControlAndOneLineSayingWhy) {
    const MissingCase& row = GetParam();
    QTemporaryDir programFolder;
    QTemporaryDir registry;
    if (row.libraryContent != nullptr) {
        // The file object lives in this block alone, and its destructor flushes and closes the
        // file. The content is therefore on disk before the loader looks for it; the record below
        // relies on the same.
        QFile fake(QDir(programFolder.path()).filePath(QStringLiteral("libHyperlink.so")));
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        fake.write(row.libraryContent);
    }
    if (row.registration != nullptr) {
        QFile record(ControlRegistration::registrationFile(registry.path(),
                                                           QStringLiteral("Tarvik.Hyperlink")));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        QString content = QString::fromLatin1(row.registration);
        // The damaged record has no %1, and QString::arg prints a warning when it finds no place
        // marker.
        if (content.contains(QStringLiteral("%1")))
            content = content.arg(QDir(programFolder.path()).filePath(QStringLiteral("gone.so")));
        record.write(content.toUtf8());
    }
    HyperlinkLoadOptions options;
    options.programFolder = programFolder.path();
    options.registryFolder = registry.path();

    const HyperlinkLoad loaded = HyperlinkClient::create(options);

    EXPECT_EQ(loaded.control, nullptr);
    EXPECT_TRUE(loaded.error.startsWith(QStringLiteral("Tarvik.Hyperlink is unavailable: ")))
        << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(QString::fromLatin1(row.expectedReason)))
        << loaded.error.toStdString();
    EXPECT_FALSE(loaded.error.contains(QLatin1Char('\n')));
}

// When both places come up empty, one message names both, joined by a semicolon. A file that is
// present but unusable, a record whose library has gone and a record that does not parse each have
// their own wording, so a user can tell which of them to mend.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, Unavailable,
    ::testing::Values(
        MissingCase{"NeitherBesideTheProgramNorRegistered", nullptr, nullptr,
                    "in the program folder; not registered"},
        MissingCase{"FileBesideTheProgramIsNoLibrary", "not a library", nullptr,
                    "cannot be loaded"},
        MissingCase{
            "RegisteredLibraryIsGone", nullptr,
            R"({"progId": "Tarvik.Hyperlink", "classId": "{FF473ABA-F55C-4B6D-906A-EA760BA86579}", "libraryPath": "%1"})",
            "gone.so is missing"},
        MissingCase{"RegistrationIsDamaged", nullptr, "{ not json", "is damaged"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace zelmora::hyperlink::testing
