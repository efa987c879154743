#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PythonScript.h"

// An independent MessagePack decoder for tests: python3 with its msgpack
// module. Tests skip when it is not installed.
namespace msgpack_decoder {

// Prints every object of a MessagePack file as one JSON line; a long text of
// one repeated character as "<char>*<length>".
inline const char* const Script = R"(import json, sys, msgpack
unpacker = msgpack.Unpacker(raw=False)
unpacker.feed(open(sys.argv[1], 'rb').read())
for item in unpacker:
    if isinstance(item, str) and len(item) > 32 and item == item[0] * len(item):
        item = '%s*%d' % (item[0], len(item))
    print(json.dumps(item))
)";

inline bool Available() { return std::system("/usr/bin/python3 -c 'import msgpack' >/dev/null 2>&1") == 0; }

// One JSON line per object of the bytes.
inline std::string Decode(const std::vector<unsigned char>& bytes)
{
    const std::string data = testing::TempDir() + "msgpack_decoder_" + std::to_string(::getpid()) + ".bin";
    std::ofstream(data, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string output = RunPythonScript("msgpack_decoder", Script, data);
    std::remove(data.c_str());
    return output;
}

}  // namespace msgpack_decoder
