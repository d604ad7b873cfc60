// The entry point libFuzzer calls, for the target this executable was built for.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzTargetDef* target = FindFuzzTarget(OV_FUZZ_TARGET);
    target->run(data, size);
    return 0;
}
