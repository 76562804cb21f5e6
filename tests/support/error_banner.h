// The error trap's "ERROR!" banner as it must look in the PC's 8 x 8 font: rows 8 to 15,
// columns 20 to 67 of the local screen, "#" for every set pixel.
#pragma once

namespace marlo::test {

inline constexpr const char* kErrorBannerRows[8] = {
    "####### ######  ######   #####  ######     ##   ",
    " ##   #  ##  ##  ##  ## ##   ##  ##  ##   ####  ",
    " ## #    ##  ##  ##  ## ##   ##  ##  ##   ####  ",
    " ####    #####   #####  ##   ##  #####     ##   ",
    " ## #    ## ##   ## ##  ##   ##  ## ##     ##   ",
    " ##   #  ##  ##  ##  ## ##   ##  ##  ##         ",
    "####### ###  ## ###  ##  #####  ###  ##    ##   ",
    "                                                ",
};

}  // namespace marlo::test
