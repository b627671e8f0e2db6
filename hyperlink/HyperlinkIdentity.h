/*
 * HyperlinkIdentity.h - the fixed identity of the Hyperlink control: its class,
 * interface, event-interface and type-library identifiers, its ProgID and the
 * dispatch ids of its members.
 *
 * Shared by the library and by hosts that bind to it late: a host includes this
 * header to know what to ask for, never to link anything. The identifiers were
 * generated once and must never change, or registered hosts lose the class.
 */
#ifndef ZELMORA_HYPERLINK_IDENTITY_H
#define ZELMORA_HYPERLINK_IDENTITY_H

#include "hyperlink/ControlAbi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Class Hyperlink */
static const ZlGuid ZL_CLSID_Hyperlink = {
    0xFF473ABA, 0xF55C, 0x4B6D, {0x90, 0x6A, 0xEA, 0x76, 0x0B, 0xA8, 0x65, 0x79}};
/* Dual default interface _Hyperlink */
static const ZlGuid ZL_IID__Hyperlink = {
    0x534D5DF7, 0xD52F, 0x446A, {0xB2, 0x27, 0xD3, 0xE1, 0xC2, 0x07, 0xA5, 0x82}};
/* Event interface __Hyperlink */
static const ZlGuid ZL_DIID___Hyperlink = {
    0x7414776C, 0x11D8, 0x47B4, {0x92, 0x25, 0x1D, 0x14, 0x9F, 0xA8, 0x8B, 0xBE}};
/* Type library Tarvik 2.0 */
static const ZlGuid ZL_LIBID_Tarvik = {
    0xF9C4D339, 0x0D7D, 0x456D, {0xA6, 0x18, 0xB3, 0x1A, 0x63, 0x39, 0x00, 0xE6}};

#define ZL_HYPERLINK_PROGID "Tarvik.Hyperlink"
#define ZL_HYPERLINK_CLASS_NAME "Hyperlink"
#define ZL_HYPERLINK_TYPELIB_NAME "Tarvik"
#define ZL_HYPERLINK_TYPELIB_MAJOR 2
#define ZL_HYPERLINK_TYPELIB_MINOR 0
/* Recompose on resize, inside-out, activate when visible, device-independent
   rendering, invisible at run time, set client site first. */
#define ZL_HYPERLINK_MISC_STATUS 0x00020591

enum {
    ZL_DISPID_URL = 0,
    ZL_DISPID_URLColour = 0x68030000,
    ZL_DISPID_URLUnderline = 0x68030001,
    ZL_DISPID_URLItalic = 0x68030002,
    ZL_DISPID_URLBold = 0x68030003,
    ZL_DISPID_URLFormat = 0x60030004,
    ZL_DISPID_RichWordOver = 0x60030007,
    ZL_DISPID_URLLaunch = 0x6003000C,
    /* on the event interface */
    ZL_DISPID_URLChanged = 1
};

#ifdef __cplusplus
}
#endif

#endif
