x=0, y=0
a=1.4, b=0.3

d
-- The Hénon map, chaotic at a = 1.4, b = 0.3: best seen in a phase plot of x and y, its strange attractor.
x1=1-a*x^2+y
y1=b*x
x=x1
y=y1
