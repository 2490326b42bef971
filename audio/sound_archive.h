// The sound archive: data.dat beside the program holds every sound of the
// game as an MP3 file. At start-up each entry is written out to a temporary
// file of its own, one without a name in the temporary folder, so none is
// left behind even when the program is killed; sounds are then opened by the
// path that names the file's descriptor.
//
// data.dat: two ASCII digits with the entry count, then per entry: one digit
// a, a digits giving the name length n, n bytes of name, one digit b, b digits
// giving the data size s, s bytes of data. Numbers read the way atoi reads them.
#pragma once

// Reads data.dat (platform/paths.h DataFile says where) and extracts every
// entry. 1 on success, 0 when the file is missing, not a regular file, cut
// short or a temporary file cannot be written. After a failure the entries extracted so far stay available
// until SoundArchiveRelease.
int SoundArchiveOpen();
// The temporary file holding the entry whose name equals `name` ignoring
// ASCII case (the first such entry), or none. Valid until SoundArchiveRelease.
const char* SoundArchiveFind(const char* name);
// The name of the entry whose temporary file is `path`, or none.
const char* SoundArchiveNameOf(const char* path);
// Closes (and so deletes) every extracted file and forgets the archive.
// Called last at exit, after every sound player is closed.
void SoundArchiveRelease();
