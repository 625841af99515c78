x=0.5, y=0.8


d
-- Newton's method for z^3 - 1 (z = x + i*y): best seen in its basins.
r4=(x^2+y^2)^2
x1=2*x/3+(x^2-y^2)/(3*r4)
y1=2*y/3-2*x*y/(3*r4)
x=x1
y=y1
