// The display runtime of Rolvanes: a small retained-mode display list with events, animated
// clips, text, a 640 × 480 stage, timers on a virtual clock, sound through a host backend, an
// asset library of named symbols, the debug log, and the interface to the host's services.
// Standard library only; it knows nothing of the game, the physics, SDL or cairo.
//
// Units: positions and sizes in stage pixels (x right, y down); rotation in degrees, clockwise
// on the screen; times in milliseconds of virtual time; 30 frames per second; colours 0xRRGGBB
// with -1 for none; alpha and volume from 0 to 1. Clip frames are numbered from 1.
//
// Ownership: display objects are held by std::shared_ptr (containers own their children, the
// parent pointer is a back-reference); drawings and symbol definitions are immutable and
// shared. Events are transient: listeners must not keep them. Timers, clips and ENTER_FRAME
// listeners belong to the Context that was current when they were made.
//
// Everything runs on one thread; nothing is locked. The current context is per thread, so on any
// other thread there is none, and whatever needs one (timers, clips, ENTER_FRAME listeners, the
// library through the current context, sounds) throws std::logic_error there instead of reaching
// into another thread's. What the art may build on threads of its own at start-up is what needs no
// context: symbol definitions (ClipBuilder) with their drawings (Graphics into a Drawing), and
// sound data; immutable once built, they are handed to the runtime's thread and shared from then on
// (tests/runtime/worker_thread_test.cpp holds the runtime to this). A frame never allocates in its
// steady state: dispatch, timers, the frame broadcast and the timelines reuse their storage.
#pragma once

#include "runtime/ClipDef.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"
#include "runtime/EventDispatcher.hpp"
#include "runtime/Geometry.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/HostServices.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sound.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TextField.hpp"
#include "runtime/Timer.hpp"
#include "runtime/Trace.hpp"
