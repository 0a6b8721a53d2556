"""Frames of the title, stage select, ending, result, reward, prompt, help and loading sheets."""
from art_game import EARTH, EARTH_DARK, EARTH_SHADE, GRASS, GRASS_LIGHT, GRASS_SHADE, _earth
from art_runner import draw_princess, draw_runner
from art_ui import (COLOURS, button, header, icon_cross, icon_film, icon_house, icon_lock,
                    icon_play, icon_retry, icon_share, icon_speaker, icon_trophy, new, panel,
                    round_button, sparkle, star_points)
from svgkit import OUT, circle, ellipse, fmt, path, poly, rrect, text_width

TITLE_COLOURS = ["#ff5f6d", "#ffb238", "#ffd447", "#6fd45a", "#52b4ff", "#a273ff", "#ff86c0",
                 "#ffb238", "#6fd45a"]
INK = "#4a3326"   # text printed on the cream panels


def logo(d, cx, cy, text, size, max_width, colours=TITLE_COLOURS, tilt=5):
    """Bouncy letters, each in its own colour, with a thick outline and a little shadow."""
    total = text_width(text, size)
    if total > max_width:
        size *= max_width / total
        total = max_width
    letters = []
    x = cx - total / 2
    for i, ch in enumerate(text):
        w = text_width(ch, size)
        if ch != " ":
            ly = cy + (-1.5 if i % 2 else 1.5) * size / 30
            letters.append((x + w / 2, ly, ch, (-tilt if i % 2 else tilt) * 0.6, i))
        x += w
    # every shadow first, so no letter's shadow falls on its neighbour
    for lx, ly, ch, rot, _ in letters:
        d.text(lx + size * 0.05, ly + size * 0.08, ch, size, fill=OUT, ow=size * 0.1, rotate=rot)
    for lx, ly, ch, rot, i in letters:
        d.text(lx, ly, ch, size, fill=colours[i % len(colours)], ow=size * 0.1, rotate=rot)


# --- title --------------------------------------------------------------------------------------

def title_cloud():
    d = new(120, 72)
    shape = path("M16,64 Q1,64 3,50 Q5,38 20,40 Q19,22 38,21 Q48,3 70,9 Q88,14 88,30 "
                 "Q110,27 115,45 Q118,64 100,64 Z")
    d.shaded(shape, "#ffffff", "#dcefff", dx=0, dy=-8, sw=2.2, outline="#5aa5d6")
    d.add('<path d="M34,32 Q40,25 49,26" fill="none" stroke="#ffffff" stroke-width="3" '
          'stroke-linecap="round"/>')
    return d


def title_ground():
    w, h = 320, 340
    d = new(w, h)
    _earth(d, w, h, 20, seed=23)
    from art_game import _scallops
    bump = w / 14.0   # whole bumps across the frame, so copies side by side join up
    d.add('<path d="%s" fill="%s"/>' % (_scallops(-bump, w + 2 * bump, bump, 24, 3), GRASS_SHADE))
    d.add('<path d="%s" fill="%s"/>' % (_scallops(-bump, w + 2 * bump, bump, 21, 2.6), GRASS))
    d.add('<rect x="0" y="2.4" width="320" height="2" fill="%s"/>' % GRASS_LIGHT)
    d.add('<path d="M0,1 H320" stroke="%s" stroke-width="2"/>' % OUT)
    for x, c in ((30, "#ff86c0"), (150, "#ffd447"), (262, "#ff5f6d"), (300, "#ffffff")):
        y = 12
        d.add('<path d="M%s,%s v-5" stroke="#3f9a2e" stroke-width="1.4"/>' % (x, y + 4))
        d.flat(poly(star_points(x, y - 2, 4, 2.2, 5)), c, sw=1.0)
        d.flat(circle(x, y - 2, 1.2), "#fff2a0", sw=0)
    return d


def title_char():
    """The runner mid-jump; the frame's bottom is its feet, so on short screens it lands on
    the title ground and on tall ones it is seen leaping."""
    d = new(48, 44)
    for y, l in ((24, 8), (30, 12), (36, 7)):
        d.add('<path d="M%s,%s h%s" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>'
              % (2, y, l))
    draw_runner(d, "jump2", transform="translate(13 0.5) scale(1.45)")
    sparkle(d, 41, 7, 4.5)
    return d


def title_title():
    d = new(290, 100)
    logo(d, 145, 36, "PLOVANTIS", 50, 278)
    d.shaded(rrect(60, 70, 170, 22, 11), "#ffffff", "#d8ecff", dx=0, dy=-3, sw=2)
    d.text(145, 80.5, "RUN · JUMP · FLY", 11.5, fill="#3d7bff", ow=0, letter_spacing=1.2)
    return d


def title_title_ja():
    d = new(290, 100)
    d.shaded(path("M40,68 H250 L262,80 L250,94 H40 L28,80 Z"), "#ff5f6d", "#d93a52",
             dx=0, dy=-3, sw=2)
    d.text(145, 80.5, "プロヴァンティス", 17, ow=2.2, max_width=200, letter_spacing=1)
    return d


def title_btn(label, colour):
    def make():
        d = new(170, 46)
        button(d, 0, 0, 170, 46, colour, label, size=22)
        return d
    return make


def title_icon(icon, colour):
    def make():
        d = new(40, 40)
        round_button(d, 20, 20, 19.4, colour, icon)
        return d
    return make


# --- stage select -------------------------------------------------------------------------------

def stage_frame():
    d = new(140, 21)
    d.shaded(rrect(0.8, 0.8, 138.4, 19.4, 9.7), "#ffffff", "#cfcfcf", dx=0, dy=-3, sw=1.6,
             outline="#3a3a3a")
    d.add('<path d="M10,4.2 H60" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" '
          'opacity="0.9"/>')
    return d


def stage_locked():
    d = new(12, 15)
    icon_lock(d, 6, 8.4, 13)
    return d


def stage_unlocked():
    d = new(140, 21)
    d.shaded(rrect(111, 3, 25, 15, 5), "#ff5f6d", "#d93a52", dx=0, dy=-2, sw=1.3)
    d.flat(poly([(120.6, 6.4), (127.6, 10.5), (120.6, 14.6)]), "#ffffff", sw=0.9)
    icon_lock(d, 13, 10.6, 12, open_=True)
    return d


def stage_text():
    d = new(40, 12)
    d.text(20, 6, "STAGE", 9.6, ow=1.3, max_width=37, letter_spacing=0.4)
    return d


def select_home():
    d = new(34, 34)
    round_button(d, 17, 17, 16.4, "orange", icon_house)
    return d


def all_clear_banner(lang):
    def make():
        d = new(56, 220)
        d.shaded(path("M6,8 H50 V212 L28,198 L6,212 Z"), "#ff5f6d", "#d93a52", dx=-5, dy=0,
                 sw=2.2)
        d.add('<path d="M11,12 V200" stroke="#ffd447" stroke-width="1.6" stroke-dasharray="3 3"/>')
        d.add('<path d="M45,12 V200" stroke="#ffd447" stroke-width="1.6" stroke-dasharray="3 3"/>')
        d.flat(poly(star_points(28, 24, 9, 4, 5)), "#ffe066", sw=1.4)
        if lang == "jp":
            y = 50
            for ch in "全ステージクリア":
                if ch == "ー":
                    d.text(28, y, ch, 19, ow=2.2, rotate=90)
                else:
                    d.text(28, y, ch, 19, ow=2.2)
                y += 19.5
        else:
            d.text(28, 112, "ALL STAGES CLEAR!", 16.5, ow=2.2, rotate=90, max_width=150)
        return d
    return make


def lock_frame():
    d = new(260, 240)
    panel(d, 0, 0, 260, 240)
    d.shaded(rrect(14, 10, 232, 42, 14), "#ffe8a8", "#ffd27a", dx=0, dy=-4, sw=0)
    for x in (34, 226):
        d.add('<g opacity="0.9">')
        icon_lock(d, x, 31, 22)
        d.add("</g>")
    return d


def lock_btn_unlock():
    d = new(170, 40)
    button(d, 0, 0, 170, 40, "green")
    icon_film(d, 60, 17, 26)
    d.add('<path d="M78,17 h10" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
          '<path d="M78,17 h10" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>'
          % OUT)
    d.flat(poly([(88, 11.5), (95, 17), (88, 22.5)]), "#ffffff", sw=1.6)
    icon_lock(d, 111, 17, 24, open_=True)
    return d


def lock_btn_close():
    d = new(170, 34)
    button(d, 0, 0, 170, 34, "grey", icon=icon_cross)
    return d


# --- ending ------------------------------------------------------------------------------------

def ending_frame():
    d = new(250, 150)
    d.shaded(rrect(1.5, 1.5, 247, 147, 20), "#fff7e6", "#f3dfbd", dx=0, dy=-5, sw=2.6)
    d.add('<rect x="8" y="8" width="234" height="132" rx="14" fill="none" stroke="#ffd27a" '
          'stroke-width="2" stroke-dasharray="5 4"/>')
    return d


def ending_round(icon, colour):
    def make():
        d = new(46, 46)
        round_button(d, 23, 23, 22.4, colour, icon)
        return d
    return make


def ending_btn(kind, lang):
    def make():
        d = new(150, 32)
        if kind == "retry":
            button(d, 0, 0, 150, 32, "orange", "もういちど" if lang == "jp" else "RETRY",
                   size=15, icon=icon_retry)
        else:
            button(d, 0, 0, 150, 32, "blue", "タイトルへ" if lang == "jp" else "TITLE",
                   size=15, icon=icon_house)
        return d
    return make


def ending_title(text, w):
    def make():
        d = new(w, 56)
        logo(d, w / 2, 28, text, 34, w - 14)
        return d
    return make


def ending_number():
    d = new(96, 36)
    d.text(92, 18, "STAGE", 24, ow=3, anchor="end", max_width=88)
    return d


def message_hard(lang):
    def make():
        d = new(280, 180)
        d.shaded(rrect(2, 2, 276, 176, 22), "#4b2e83", "#321d5e", dx=0, dy=-6, sw=2.6)
        d.add('<rect x="10" y="10" width="260" height="160" rx="16" fill="none" stroke="#ffd447" '
              'stroke-width="2"/>')
        for x, y, r in ((34, 30, 7), (248, 36, 6), (40, 150, 5), (244, 146, 7)):
            sparkle(d, x, y, r)
        logo(d, 140, 56, "EXTREME", 36, 220,
             colours=["#ff5f6d", "#ff7a3a", "#ffb238", "#ffd447", "#ffb238", "#ff7a3a",
                      "#ff5f6d"])
        if lang == "jp":
            d.text(140, 104, "エクストリームモードが", 16, ow=2, max_width=240)
            d.text(140, 130, "あそべるようになったよ！", 16, ow=2, max_width=240)
        else:
            d.text(140, 104, "EXTREME MODE", 17, ow=2, max_width=240)
            d.text(140, 130, "is now unlocked!", 17, ow=2, max_width=240)
        d.text(140, 158, "タップ" if lang == "jp" else "TAP", 10, fill="#ffd447", ow=0,
               letter_spacing=2)
        return d
    return make


# --- result ------------------------------------------------------------------------------------

def result_frame():
    d = new(260, 200)
    panel(d, 0, 0, 260, 200)
    d.add('<path d="M24,150 H236" stroke="#f0d5a8" stroke-width="2" stroke-linecap="round" '
          'stroke-dasharray="2 5"/>')
    return d


def result_title(text, colours):
    def make():
        d = new(210, 36)
        logo(d, 105, 18, text, 27, 200, colours=colours, tilt=3)
        return d
    return make


def ink_text(w, h, text, size):
    def make():
        d = new(w, h)
        d.text(w / 2, h / 2, text, size, fill=INK, ow=0, max_width=w - 2)
        return d
    return make


# --- reward ------------------------------------------------------------------------------------

def reward_frame():
    d = new(270, 300)
    panel(d, 0, 0, 270, 300)
    for x, y in ((22, 24), (248, 24)):
        sparkle(d, x, y, 7, "#ffd447")
    return d


def reward_title(lang):
    def make():
        d = new(230, 36)
        logo(d, 115, 18, "コンティニュー？" if lang == "jp" else "CONTINUE?", 26, 222, tilt=3)
        return d
    return make


def reward_text(lang):
    def make():
        d = new(240, 70)
        lines = (["動画を見ると、ここから", "つづきをプレイできるよ！"] if lang == "jp"
                 else ["Watch a short video and", "play on from here!"])
        d.text(120, 22, lines[0], 16, fill=INK, ow=0, max_width=234)
        d.text(120, 48, lines[1], 16, fill=INK, ow=0, max_width=234)
        return d
    return make


def reward_btn(kind, lang):
    def make():
        if kind == "restart":
            d = new(200, 46)
            button(d, 0, 0, 200, 46, "green", "動画でつづける" if lang == "jp" else "CONTINUE",
                   size=19, icon=icon_film_white)
        else:
            d = new(200, 34)
            button(d, 0, 0, 200, 34, "grey", "やめておく" if lang == "jp" else "NO THANKS",
                   size=15)
        return d
    return make


def icon_film_white(d, cx, cy, s):
    icon_film(d, cx, cy, s * 1.1)


# --- prompt ------------------------------------------------------------------------------------

def splash_frame():
    d = new(310, 360)
    panel(d, 0, 0, 310, 360)
    # the band the rectangle advertisement covers
    d.add('<rect x="5" y="100" width="300" height="250" rx="8" fill="#f3e6cc"/>')
    return d


SPLASH = {
    "tweet": ("友だちにシェアしよう！", "Share it with your friends?"),
    "review": ("レビューで応援してね！", "Would you rate this game?"),
    "ranking": ("ランキングを見てみる？", "Check out the rankings?"),
}


def splash_btn(yes):
    def make():
        d = new(110, 40)
        button(d, 0, 0, 110, 40, "green" if yes else "grey", "YES" if yes else "NO", size=19)
        return d
    return make


# --- help --------------------------------------------------------------------------------------

def help_picture(lang):
    def make():
        d = new(280, 300)
        panel(d, 0, 0, 280, 300)
        header(d, 60, 12, 160, 34, "orange", "あそびかた" if lang == "jp" else "HOW TO PLAY",
               size=17)
        # a little scene: the runner jumps a triangle on the ground; the button does it
        d.add('<rect x="24" y="128" width="232" height="10" rx="3" fill="%s" stroke="%s" '
              'stroke-width="1.4"/>' % (GRASS, OUT))
        d.add('<rect x="24" y="136" width="232" height="14" rx="3" fill="%s" stroke="%s" '
              'stroke-width="1.4"/>' % (EARTH, OUT))
        d.add('<path d="M50,126 Q104,42 158,126" fill="none" stroke="#52b4ff" stroke-width="2" '
              'stroke-dasharray="4 4"/>')
        from art_game import triangle
        tri = triangle()
        d.defs.extend(tri.defs)
        d.add('<g transform="translate(91 106.5) scale(1.15)">%s</g>' % "".join(tri.body))
        draw_runner(d, "jump2", transform="translate(95.6 52) scale(1.05)")
        draw_runner(d, "walk1", transform="translate(34 96.5) scale(1.05)")
        d.flat(circle(222, 100, 22), "#ffc83d", sw=2)
        d.flat(poly([(222, 86), (229, 94), (215, 94)]), "#ffffff", sw=1.4)
        d.text(222, 104, "TAP" if lang == "en" else "タップ", 9, ow=1.4)
        d.flat(path("M234,112 q5,-3 8,3 l4,9 q1,4 -3,5 l-8,2 q-4,0 -5,-4 z"), "#ffdcbc", sw=1.4)
        if lang == "jp":
            lines = ["ボタンをタップしてジャンプ！", "エリアによって 空中ジャンプや",
                     "長押しで空をとべるよ。", "トゲにさわらずゴールをめざそう！"]
        else:
            lines = ["Tap the button to jump!", "In some areas you can jump in",
                     "the air, or hold to fly.", "Dodge the spikes, reach the flag!"]
        for i, line in enumerate(lines):
            d.text(140, 180 + i * 27, line, 15, fill=INK, ow=0, max_width=250)
        return d
    return make


def help_tap(lang):
    def make():
        d = new(220, 30)
        d.text(110, 15, "タップしてスタート" if lang == "jp" else "TAP TO START", 21, ow=2.6,
               max_width=210, letter_spacing=1)
        return d
    return make


# --- loading -----------------------------------------------------------------------------------

def loading_start(lang):
    def make():
        d = new(96, 96)
        d.shaded(circle(48, 48, 47), "#ffffff", "#dde3f0", dx=0, dy=-3, sw=2.0)
        d.shaded(circle(48, 46, 38), "#6fd45a", "#47ad3c", dx=0, dy=-6, sw=2.0)
        d.add('<path d="M22,36 A29,29 0 0 1 45,17" fill="none" stroke="#d0f8b8" stroke-width="4" '
              'stroke-linecap="round"/>')
        d.text(48, 47, "スタート" if lang == "jp" else "START", 17, ow=2.4, max_width=58)
        return d
    return make


def loading_text(lang, i):
    def make():
        d = new(240, 90)
        d.add('<rect x="60" y="76" width="120" height="8" rx="4" fill="%s" stroke="%s" '
              'stroke-width="1.4"/>' % (GRASS, OUT))
        draw_runner(d, "walk%d" % i, transform="translate(106 29) scale(1.6)")
        label = ("よみこみ中" if lang == "jp" else "NOW LOADING")
        dots = "." * i
        w = text_width(label + "....", 17)
        d.text(120 - w / 2, 14, label + dots, 17, ow=2.2, anchor="start")
        return d
    return make


def frames():
    f = {
        "title_cloud.png": title_cloud, "title_ground.png": title_ground,
        "title_char.png": title_char, "title_title.png": title_title,
        "title_title_ja.png": title_title_ja,
        "title_btn_start.png": title_btn("START", "orange"),
        "title_btn_hard.png": title_btn("EXTREME", "red"),
        "title_icon_sound.png": title_icon(icon_speaker, "blue"),
        "title_icon_twitter.png": title_icon(icon_share, "green"),
        "title_icon_ranking.png": title_icon(icon_trophy, "purple"),
        "select_stage_frame.png": stage_frame, "select_stage_locked.png": stage_locked,
        "select_stage_unlocked.png": stage_unlocked, "select_stage_text.png": stage_text,
        "select_icon_home.png": select_home, "lock_popup_frame.png": lock_frame,
        "lock_popup_btn_unlock.png": lock_btn_unlock, "lock_popup_btn_close.png": lock_btn_close,
        "ending_frame.png": ending_frame,
        "ending_btn_twitter.png": ending_round(icon_share, "green"),
        "ending_btn_ranking.png": ending_round(icon_trophy, "purple"),
        "ending_stageclear.png": ending_title("STAGE CLEAR!", 280),
        "ending_allstageclear.png": ending_title("ALL STAGES CLEAR!", 300),
        "ending_number.png": ending_number,
        "result_frame.png": result_frame,
        "result_title_gameclear.png": result_title(
            "GAME CLEAR", ["#ffb238", "#ffd447", "#6fd45a", "#52b4ff", "#ff86c0"]),
        "result_title_gameover.png": result_title(
            "GAME OVER", ["#52b4ff", "#7a8cff", "#a273ff", "#7a8cff"]),
        "result_str_try_count_jp.png": ink_text(64, 16, "挑戦回数", 14),
        "result_str_try_count_en.png": ink_text(64, 16, "TRIES", 13),
        "result_str_count.png": ink_text(16, 16, "回", 14),
        "reward_frame.png": reward_frame,
        "splash_frame.png": splash_frame,
        "splash_btn_yes.png": splash_btn(True), "splash_btn_no.png": splash_btn(False),
    }
    for lang in ("jp", "en"):
        f["select_allstageclear_%s.png" % lang] = all_clear_banner(lang)
        f["ending_btn_retry_%s.png" % lang] = ending_btn("retry", lang)
        f["ending_btn_title_%s.png" % lang] = ending_btn("title", lang)
        f["ending_message_hard_%s.png" % lang] = message_hard(lang)
        f["reward_title_%s.png" % lang] = reward_title(lang)
        f["reward_text_%s.png" % lang] = reward_text(lang)
        f["reward_btn_restart_%s.png" % lang] = reward_btn("restart", lang)
        f["reward_btn_cancel_%s.png" % lang] = reward_btn("cancel", lang)
        f["help_help_%s.png" % lang] = help_picture(lang)
        f["help_taptostart_%s.png" % lang] = help_tap(lang)
        f["loading_start_%s.png" % lang] = loading_start(lang)
        for i in range(1, 5):
            f["loading_text_%s_%d.png" % (lang, i)] = loading_text(lang, i)
    for key, (ja, en) in SPLASH.items():
        f["splash_str_%s_ja.png" % key] = ink_text(280, 30, ja, 19)
        f["splash_str_%s_en.png" % key] = ink_text(280, 30, en, 17)
    return f
