x=0.1
a=3.7

d
-- Logistic map: best seen in a bifurcation diagram over a from 2.8 to 4.
x=a*x*(1-x)
