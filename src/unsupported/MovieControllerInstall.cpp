/*
 * Registers a constant table of two QuickTime stubs and the OLEObject class getter with
 * gMovieController; the getter is passed by address and not called here.
 */
#include "unsupported/MovieControllerInstall.h"

#include "media/MovieControllerPoint.h"
#include "unsupported/OLEObject.h"
#include "unsupported/QuickTime.h"

namespace kq {
namespace {

const MovieControllerOperations kMovieController = {&QTStubMovieListFind, &QTStubReleasePaneMovie,
                                                    &OLEObjectClassDefinition};

}  // namespace

void InstallMovieControllerIntoMedia() { gMovieController.Install(&kMovieController); }

}  // namespace kq
