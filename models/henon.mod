x=0, y=0
a=1.4, b=0.3

d
-- Hénon map, chaotic at a = 1.4, b = 0.3: best seen in a phase plot.
x1=1-a*x^2+y
y1=b*x
x=x1
y=y1
