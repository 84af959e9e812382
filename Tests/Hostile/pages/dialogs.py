"""Pages that ask somebody who is not there, and pages whose scripts do not end."""

from entry import acting, html, page

LOOPS = "a script that never ends while the page loads"

PAGES = [
    page("alerts", "Two hundred alerts", "<script>for (let i = 0; i < 200; i++) { alert(i); confirm(i); prompt(i) }</script>", quick=True),
    acting("alerts-later", "Alerts without end, from a timer", "setInterval(() => alert(1), 1)", linger=1),
    page("alert-large", "An alert of ten million characters", "<script>alert('x'.repeat(1e7))</script>"),
    acting("print-loop", "A page that prints itself all the time", "setInterval(() => print(), 1); onbeforeprint = onafterprint = () => print()", linger=1),
    acting("print-events", "A page that empties itself when it is printed",
           "onbeforeprint = () => document.body.textContent = ''; matchMedia('print').addListener(() => document.body.textContent = '')"),
    acting("permissions", "A page that asks for everything", "navigator.geolocation.getCurrentPosition(() => 0); Notification.requestPermission();"
           "navigator.mediaDevices?.getUserMedia({audio: true, video: true}).catch(() => 0); navigator.requestMIDIAccess?.().catch(() => 0);"
           "document.documentElement.requestFullscreen().catch(() => 0); document.body.requestPointerLock()"),
    acting("pickers", "A page that asks for files, colours and payment", "for (const type of ['file', 'color', 'date']) { const i = document.createElement('input');"
           "i.type = type; document.body.append(i); i.click(); try { i.showPicker() } catch {} } window.showOpenFilePicker?.().catch(() => 0)"),
    page("password", "A page with credentials to ask for", "<img src='http://user:word@site.example/x'><iframe src='http://user:word@other.example/'></iframe>"),
    acting("loop-later", "A script that never ends, after the load", "setTimeout(() => { for (;;); })"),
    acting("loop-frames", "Scripts without end in animation frames", "requestAnimationFrame(function f() { requestAnimationFrame(f); const e = Date.now() + 500; while (Date.now() < e); })", linger=1),
    acting("loop-promises", "Promises without end, after the load", "setTimeout(() => (function f() { Promise.resolve().then(f) })())", linger=1),
    acting("loop-observer", "An observer that sets itself off", "new MutationObserver(() => document.body.dataset.x = Math.random()).observe(document.body, {attributes: true});"
           "setTimeout(() => document.body.dataset.x = 1)", linger=1),
    acting("loop-resize", "A page that grows as its view does", "new ResizeObserver(() => document.body.style.height = document.body.offsetHeight + 100 + 'px').observe(document.body)"),
    acting("loop-wait", "A script that waits without end", "Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0)"),
    acting("loop-regexp", "A search that takes for ever, after the load", "setTimeout(() => /^(a+)+$/.test('a'.repeat(50) + 'b'))"),
    acting("timers", "A hundred thousand timers", "for (let i = 0; i < 1e5; i++) setInterval(() => document.title = i, 1)", linger=1),
    acting("xhr", "A request that is waited for", "const x = new XMLHttpRequest(); x.open('GET', 'http://other.example/x', false); try { x.send() } catch {}", when="now"),
    acting("fetch-loop", "A request for each answer", "(function f() { fetch('x' + Math.random()).catch(() => 0).then(f) })()", linger=1),
    acting("image-loop", "A picture for each that is missing", "const i = new Image(); i.onerror = () => i.src = 'x' + Math.random(); i.src = 'x'; document.body.append(i)", linger=1),
    page("style-loop", "A style sheet that imports itself", head="<link rel=stylesheet href=a.css>", resources=[html("a.css", "@import 'a.css'; @import 'a.css?1';")]),
    page("module-loop", "A module that imports itself without end", "<script type=module>const f = n => import('data:text/javascript,' + n).then(() => f(n + 1)); f(0)</script>", linger=1),
    page("loop", "A script that never ends", "<script>for (;;);</script>", never_ends=LOOPS),
    page("loop-frame", "The same in a frame", "<iframe srcdoc='<script>for (;;);</script>'></iframe>", never_ends=LOOPS),
    page("slow-script", "A page that is parsed slowly", "<script>const e = Date.now() + 200; while (Date.now() < e);</script>" * 20),
]
