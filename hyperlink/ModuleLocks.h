/*
 * ModuleLocks.h - how many objects of the library are alive and how many times
 * a host has locked it, which together decide DllCanUnloadNow.
 *
 * Every dispatch object and class factory counts itself in on creation and out
 * on destruction; LockServer adds and removes locks. Single user-interface
 * thread by contract, but atomics cost nothing here and keep a stray thread safe.
 */
#pragma once

namespace zelmora::hyperlink {

namespace ModuleLocks {

void objectCreated();
void objectDestroyed();
void lock();
void unlock();
bool inUse();

} // namespace ModuleLocks

} // namespace zelmora::hyperlink
