/tmp/shows/heart
C:\shows\star
