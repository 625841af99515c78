x=0.1
a=3.7

d
-- The logistic map x -> a*x*(1-x): best seen in a bifurcation diagram of x over a from 2.8 to 4.
x=a*x*(1-x)
