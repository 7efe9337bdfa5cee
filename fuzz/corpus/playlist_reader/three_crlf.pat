heart
star
sub\wave
