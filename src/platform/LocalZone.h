#pragma once

// The device's zone for local-time conversions. With TZ unset, the C library looks at
// /etc/localtime again at every conversion (a file check each time); naming that file in TZ
// makes it read the zone once per run, so a zone changed between runs still applies.
// A zone that TZ already names (as tests set it) is left alone and follows every change of TZ.
namespace LocalZone {
// Call once, at the start of main(), before any other thread runs.
void readOncePerRun();
} // namespace LocalZone
