// The model reader proper: assimp in the calling process, with the checks that keep known
// faults of its readers away. LoadModelFile (Model.h) runs it in a child process; the tests of
// the checks and the child itself call it directly.
#pragma once

#include <string>

#include "viewer/Model.h"

namespace navora::viewer {

bool ReadModelFileHere(const std::string& path, Model& model, std::string& why);

// The checks ReadModelFileHere makes before the model library sees the file: a regular file,
// and a PLY or OFF file whole enough for its reader. False with the reason otherwise.
bool ModelFilePassesChecks(const std::string& path, std::string& why);

// Runs `reader` on `path` in a child process and takes its model or reason back; a child that
// dies, fails or is still at work after `timeoutMs` gives false and a reason naming the file.
using ModelReaderFunction = bool (*)(const std::string& path, Model& model, std::string& why);
bool ReadModelInChild(const std::string& path, Model& model, std::string& why, int timeoutMs,
                      ModelReaderFunction reader);

}  // namespace navora::viewer
