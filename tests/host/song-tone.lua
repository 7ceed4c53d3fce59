ardour {
	["type"]    = "dsp",
	name        = "Song-position tone",
	category    = "Utility",
	license     = "MIT",
	author      = "Sorvan",
	description = [[A chord with a click on every beat at 120 BPM that is a function of the song position while the transport rolls (silence while it stands): the same sound at the same position in every run, whatever ran before.]]
}

function dsp_ioconfig ()
	return { [1] = { audio_in = -1, audio_out = -1 } }
end

local rate = 48000

function dsp_init (sampleRate)
	rate = sampleRate
end

function dsp_run (ins, outs, n_samples)
	local rolling = Session:transport_rolling ()
	local first = Session:transport_sample ()
	local a = {}
	for s = 1, n_samples do
		if rolling then
			local t = (first + s - 1) / rate
			local beat = t * 2.0 -- 120 beats per minute
			local since = (beat - math.floor (beat)) / 2.0
			local click = math.exp (-since / 0.004) * math.sin (2 * math.pi * 1500 * since)
			a[s] = 0.15 * (math.sin (2 * math.pi * 220 * t) + math.sin (2 * math.pi * 277.2 * t) + math.sin (2 * math.pi * 329.6 * t)) + 0.3 * click
		else
			a[s] = 0
		end
	end
	for c = 1, #outs do
		outs[c]:set_table (a, n_samples)
	end
end
