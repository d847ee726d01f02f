#!/usr/bin/perl
# sound-sink.pl PATH: the end of the media tests' ALSA pipe. With no sound
# card the null device never makes xine wait, so xine fills every gap between
# its buffers with silence as fast as the disk takes it, gigabytes a second on
# an idle machine, and a plain file of the 32-bit ALSA plugin stops at 2 GiB,
# long before the sound's end. What is silent is left out, whole frames at a
# time, so the samples keep their alignment. The first stream writes PATH and
# later ones PATH.0001 and on, as ALSA's own file device names them.
use strict;
use warnings;
use Fcntl qw(O_WRONLY O_CREAT O_EXCL);

my $path = $ARGV[0];
my $out;
for (my $n = 0; !sysopen($out, $n ? sprintf("%s.%04d", $path, $n) : $path, O_WRONLY | O_CREAT | O_EXCL); ++$n) {
  die "sound-sink: no free name beside $path\n" if $n > 9999;
}
binmode STDIN;
binmode $out;
my $pending = '';
while (sysread(STDIN, my $block, 65536)) {
  $pending .= $block;
  my $whole = substr($pending, 0, length($pending) & ~3, '');
  syswrite($out, $whole) if $whole =~ /[^\0]/;
}
syswrite($out, $pending) if length $pending;
close $out;
