x=1, y=1, z=1
sigma=10, rho=28, beta=2.66666666666667

c 0.01
-- Lorenz system (continuous): best seen in a phase plot of x against z.
dx=sigma*(y-x)
dy=x*(rho-z)-y
dz=x*y-beta*z
x=dx
y=dy
z=dz
