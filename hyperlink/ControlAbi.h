/*
 * ControlAbi.h - the C surface between a host program and an in-process control
 * library that the host loads at run time and never links.
 *
 * Flow: the host resolves DllGetClassObject from the library, asks it for a class
 * factory by class identifier, creates an instance through the factory and then
 * talks to the instance only through ZlDispatch: members are invoked by dispatch
 * id with variant arguments, events come back through a ZlEventSink the host
 * connects, property-changed notifications through the ZlSite it hands over, and
 * saved properties flow through a ZlPropertyBag the host implements.
 *
 * Everything here is plain C so that either side can be built by any compiler.
 * Objects are reference counted (AddRef/Release). Result codes follow the usual
 * component convention: 0 success, 1 "success, but no", negative failure.
 * Object arguments are QObject pointers of the one Qt both sides share in-process.
 */
#ifndef ZELMORA_CONTROL_ABI_H
#define ZELMORA_CONTROL_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t ZlResult;

enum {
    ZL_S_OK = 0,
    ZL_S_FALSE = 1,
    ZL_E_FAIL = -1,
    ZL_E_NOINTERFACE = -2,
    ZL_E_CLASSNOTAVAILABLE = -3,
    ZL_E_MEMBERNOTFOUND = -4,
    ZL_E_BADPARAMCOUNT = -5,
    ZL_E_TYPEMISMATCH = -6,
    ZL_E_OVERFLOW = -7,
    ZL_E_DIVISIONBYZERO = -8,
    ZL_E_INVALIDARG = -9,
    ZL_E_NOAPPLICATION = -10,
    ZL_E_STOREFAILED = -11,
    ZL_E_REGISTRATIONFAILED = -12
};

typedef struct ZlGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} ZlGuid;

typedef enum ZlVariantType {
    ZL_VT_EMPTY = 0,
    ZL_VT_BOOL = 1,   /* boolValue: 0 false, -1 true */
    ZL_VT_I2 = 2,     /* i2 */
    ZL_VT_I4 = 3,     /* i4 */
    ZL_VT_R4 = 4,     /* r4 */
    ZL_VT_R4_REF = 5, /* r4Ref: a float the callee may read and write */
    ZL_VT_STRING = 6, /* text: UTF-8, owned by the variant; free with ClearVariant */
    ZL_VT_OBJECT = 7  /* object: a QObject pointer, borrowed for the call */
} ZlVariantType;

typedef struct ZlVariant {
    int32_t type;
    union {
        int16_t boolValue;
        int16_t i2;
        int32_t i4;
        float r4;
        float* r4Ref;
        void* object;
        struct {
            char* utf8;
            int32_t length;
        } text;
    } value;
} ZlVariant;

/* Invoke flags */
enum { ZL_DISPATCH_METHOD = 1, ZL_DISPATCH_PROPERTYGET = 2, ZL_DISPATCH_PROPERTYPUT = 4 };

/* Member kinds reported by GetMemberInfo */
enum {
    ZL_MEMBER_METHOD = 1,
    ZL_MEMBER_PROPERTY_READONLY = 2,
    ZL_MEMBER_PROPERTY_READWRITE = 3,
    ZL_MEMBER_EVENT = 4
};

typedef struct ZlMemberInfo {
    int32_t dispId;
    int32_t kind;
    const char* name;       /* static, owned by the library */
    const char* helpString; /* static, empty when the member has none */
} ZlMemberInfo;

/* The host's container: property-changed notifications and the ambient mode. */
typedef struct ZlSite {
    void* context;
    void (*OnPropertyChanged)(void* context, int32_t dispId);
    int32_t userMode; /* non-zero: run time; zero: design time */
} ZlSite;

/* Receives the control's events synchronously, on the caller's thread. */
typedef struct ZlEventSink {
    void* context;
    void (*Invoke)(void* context, int32_t dispId);
} ZlEventSink;

/*
 * The host's property store for one control. Read fills value with the stored
 * entry, or with defaultValue when the key is missing. Write stores value, or
 * drops the key when value equals defaultValue. Both return ZL_S_OK or a failure.
 */
typedef struct ZlPropertyBag {
    void* context;
    ZlResult (*Read)(void* context, const char* key, ZlVariant* value,
                     const ZlVariant* defaultValue);
    ZlResult (*Write)(void* context, const char* key, const ZlVariant* value,
                      const ZlVariant* defaultValue);
} ZlPropertyBag;

typedef struct ZlDispatch ZlDispatch;

typedef struct ZlDispatchVtbl {
    uint32_t (*AddRef)(ZlDispatch* self);
    uint32_t (*Release)(ZlDispatch* self);
    ZlResult (*GetIDOfName)(ZlDispatch* self, const char* name, int32_t* dispId);
    ZlResult (*GetMemberInfo)(ZlDispatch* self, int32_t dispId, ZlMemberInfo* info);
    /* Arguments in declaration order; result may be null when the caller ignores it. */
    ZlResult (*Invoke)(ZlDispatch* self, int32_t dispId, int32_t flags, ZlVariant* args,
                       int32_t argCount, ZlVariant* result);
    void (*ClearVariant)(ZlDispatch* self, ZlVariant* variant);
    ZlResult (*SetSite)(ZlDispatch* self, const ZlSite* site); /* null detaches */
    ZlResult (*Advise)(ZlDispatch* self, const ZlEventSink* sink, uint32_t* cookie);
    ZlResult (*Unadvise)(ZlDispatch* self, uint32_t cookie);
    /* Host hooks: first initialisation, reading and writing saved properties, resizing. */
    ZlResult (*InitNew)(ZlDispatch* self);
    ZlResult (*Load)(ZlDispatch* self, const ZlPropertyBag* bag);
    ZlResult (*Save)(ZlDispatch* self, const ZlPropertyBag* bag);
    ZlResult (*Resize)(ZlDispatch* self, int32_t widthPixels, int32_t heightPixels,
                       int32_t* actualWidthPixels, int32_t* actualHeightPixels);
    void* (*GetWidget)(ZlDispatch* self); /* the control's own QWidget, for design hosts */
} ZlDispatchVtbl;

struct ZlDispatch {
    const ZlDispatchVtbl* vtbl;
};

typedef struct ZlClassFactory ZlClassFactory;

typedef struct ZlClassFactoryVtbl {
    uint32_t (*AddRef)(ZlClassFactory* self);
    uint32_t (*Release)(ZlClassFactory* self);
    ZlResult (*CreateInstance)(ZlClassFactory* self, const ZlGuid* iid, void** object);
    ZlResult (*LockServer)(ZlClassFactory* self, int32_t lock);
} ZlClassFactoryVtbl;

struct ZlClassFactory {
    const ZlClassFactoryVtbl* vtbl;
};

static inline int zlSameGuid(const ZlGuid* a, const ZlGuid* b) {
    int i;
    if (a->data1 != b->data1 || a->data2 != b->data2 || a->data3 != b->data3)
        return 0;
    for (i = 0; i < 8; ++i) {
        if (a->data4[i] != b->data4[i])
            return 0;
    }
    return 1;
}

/* The interface identifiers of the two generic interfaces above. */
static const ZlGuid ZL_IID_ClassFactory = {
    0x75EB8059, 0x8037, 0x496E, {0xAC, 0xB4, 0x89, 0x64, 0x21, 0x80, 0x47, 0x5C}};
static const ZlGuid ZL_IID_Dispatch = {
    0x95B2A10E, 0x8755, 0x4CF2, {0xB1, 0xF1, 0xBD, 0x0D, 0xFF, 0x68, 0xC2, 0x87}};

/* The library's exports, as the host resolves them. */
typedef ZlResult (*ZlDllRegisterServerFn)(void);
typedef ZlResult (*ZlDllUnregisterServerFn)(void);
typedef ZlResult (*ZlDllGetClassObjectFn)(const ZlGuid* clsid, const ZlGuid* iid, void** object);
typedef ZlResult (*ZlDllCanUnloadNowFn)(void);

#ifdef __cplusplus
}
#endif

#endif
