heart
star
sub/wave