x=0.5, y=0.5
a=3, b=3.5

d
-- Predator-prey map (prey x, predators y): best seen in a phase plot.
x1=a*x*(1-x)-x*y
y1=b*x*y
x=x1
y=y1
