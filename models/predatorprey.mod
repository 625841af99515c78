x=0.5, y=0.5
a=3, b=3.5

d
-- A predator-prey map (prey x grows logistically, predators y live on it): best seen in a phase plot of x and y.
x1=a*x*(1-x)-x*y
y1=b*x*y
x=x1
y=y1
