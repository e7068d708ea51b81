import json, os
from screen_fit import edge, screen_fit
# Writes the menu scenes and their templates into content/. Run: python3 tools/content/menu_scenes.py
C=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
def W(path, obj):
    with open(os.path.join(C,path),'w') as f:
        json.dump(obj, f, indent=1, ensure_ascii=False); f.write('\n')

def comp(t, **kw): d={'type':t}; d.update(kw); return d
def obj(name, comps=None, children=None, **kw):
    o={'name':name}; o.update(kw)
    if comps: o['components']=comps
    if children: o['children']=children
    return o
def sprite(name, spr, size, pos=None, atlas='ui', **kw):
    o=obj(name,[comp('UiSprite', atlas=atlas, spriteName=spr, size=size, **kw)])
    if pos: o['position']=pos
    return o
def label(name, key, pos, size, font=36, color='#3b2a4d', **kw):
    return obj(name,[comp('UiLabel', key=key, fontSize=font, size=size, color=color, **kw), comp('FixLabelText')], position=pos)
def click_sound(): return {'target': {'path': '/Clicks', 'type': 'ButtonClickSound'}, 'operation': 'btn_Click'}
def call(path, typ, op, args=None):
    d={'target': {'path': path, 'type': typ} if typ else path, 'operation': op}
    if args is not None: d['args']=args
    return d
def button(name, spr, size, pos, onclick, children=None, extra=None):
    comps=[comp('UiSprite', atlas='ui', spriteName=spr, size=size),
           comp('UiButton', size=size, onClick=[click_sound()]+onclick,
                hoverColor='#f4f0ff', pressedColor='#c9c0d8', disabledColor='#9a94a6')]
    if extra: comps+=extra
    return obj(name, comps, children, position=pos)
def wide(name, color, key, pos, onclick, font=40, extra=None):
    return button(name, 'button_wide_'+color, [280,96], pos, onclick,
                  [label('Label', key, [0,4], [260,80], font=font, color='#ffffff')], extra)

# shared templates --------------------------------------------------------
W('templates/MenuShutter.json', obj('Shutter',
  [comp('UiPanel', depth=50),
   comp('HandleController', UpperHandle='Upper', LowerHandle='Lower', Loading='Loading',
        UpperTweenStartPosition=[0,0], UpperTweenEndPosition=[0,924],
        LowerTweenStartPosition=[0,0], LowerTweenEndPosition=[0,-924], AnimationTime=0.5)],
  # each half covers half the tallest fitted screen (1600) and the widest column (960)
  [sprite('Upper','shutter_top',[1010,904],[0,0],atlas='shutter',pivot=[0.5,0]),
   sprite('Lower','shutter_bottom',[1010,904],[0,0],atlas='shutter',pivot=[0.5,1]),
   obj('Loading',None,[sprite('Spinner','loading_spinner',[88,88],[0,40]),
        label('Label','loading',[0,-40],[400,60],font=36,color='#ffffff')], active=False)]))

W('templates/MenuSound.json', obj('Sound',
  [comp('AudioSource', loop=True),
   comp('SoundManager', BGMusic=['intro','menu','level1','level2','level3','level4','level5','level6','level1'])]))

W('templates/MenuBox.json', obj('MenuBox',
  [comp('SpriteRenderer', atlas='game', sprite='crate', sortingOrder=2),
   comp('RigidBody2D', mass=0.5, bodyType='Kinematic'),
   comp('BoxCollider2D', size=[0.76,0.76], friction=0.6),
   comp('RigidBodyObject')]))

# The menu chain: links the size the game's chains are drawn on a 720 x 1280 screen (0.3 x
# 0.48 units under a camera of half-height 4.8), on the "UI" layer, which collides with nothing
# (project.json): the links and the sign hanging from them live in the interface's space, which
# the playground's world coordinates overlap.
MENU_LINK=[40,64]
MENU_PITCH=MENU_LINK[1]*(1-2*0.1)  # the ropes' interleavedFactor is the initial 0.1
UI_UNITS=2/1280                    # world units per virtual pixel of a root of height 1280
def menu_link(name, spr):
    return obj(name,[comp('UiSprite', atlas='ui', spriteName=spr, size=MENU_LINK),
                     comp('RigidBody2D', linearDamping=0.8, angularDamping=1.0),
                     comp('BoxCollider2D', size=[30,56]),
                     comp('UIRopeSegment', Selection='Glow'),
                     comp('UIRopeGrip')],
               [obj('Glow',[comp('UiSprite', atlas='ui', spriteName='menu_link_lit', size=MENU_LINK,
                                 enabled=False)])], layer='UI')
W('templates/MenuChainLink.json', menu_link('MenuChainLink', 'menu_link'))
W('templates/MenuChainLinkB.json', menu_link('MenuChainLinkB', 'menu_link_b'))
def menu_chain(name, anchor, links, sign, shape):
    # Hangs from above the tallest fitted screen (1600 high) straight down to `anchor` on the
    # sign, exactly `links` pitches long, so the built chain already hangs at rest.
    top=anchor[1]+links*MENU_PITCH
    end=MENU_LINK[1]*0.5-MENU_LINK[1]*0.1
    return obj(name,[comp('UIRope', RopeSprite=shape, ChainParts=['MenuChainLink','MenuChainLinkB'],
                          positions=[[0,0,0],[0,-links*MENU_PITCH*UI_UNITS,0]],
                          ConnectEnd=True, ConnectedOnEnd=sign, EndAnchor=[0,-end],
                          ConnectedOnEndAnchor=[anchor[0]-SIGN_POS[0],anchor[1]-SIGN_POS[1]])],
               position=[anchor[0],round(top,4)])

def camera(bg='#2d4f73'):
    return obj('Main Camera',[comp('Camera', orthographicSize=4.8, backgroundColor=bg)], position=[0,0,-10])
def background(spr):
    # the art covers 5.4 x 9.6 units; scaled to fill a fitted 20:9 (5.4 x 12) or 3:4 (7.2 x 9.6) view
    return obj('Background',[comp('SpriteRenderer', atlas='backgrounds', sprite=spr, sortingOrder=-10)],
               position=[0,0,5], scale=1.34)
def ui_root(children, *extra):
    return obj('UI',[comp('UiRoot', virtualHeight=1280), screen_fit(), *extra], children)
def audio_objects():
    return [ {'template':'MenuSound'}, obj('SceneMusic',[comp('TriggerSound')]),
             obj('Clicks',[comp('ButtonClickSound', _ButtonSound='click')]) ]
def shutter_ref(): return {'path':'UI/Shutter','type':'HandleController'}
def menu_behaviour(back):
    return comp('Menu', handle='UI/Shutter', BackAction=back)
def go(loader):  # close the shutter, then load
    return [call('UI/Shutter','HandleController','Close'), call(loader,'LevelLoader','LoadLevel')]
def timer(name, seconds, then, repeat=False):
    # an empty object whose one-shot tween runs `then` when it arrives
    done = then + ([call(name,'PositionTween','ResetToBeginning'), call(name,'PositionTween','PlayForward')] if repeat else [])
    return obj(name,[comp('PositionTween', **{'from':[0,0,0]}, to=[0,0,0], duration=seconds, onFinished=done)])

ATLASES=['game','ui','backgrounds','shutter']

# Intro -------------------------------------------------------------------
W('scenes/Intro.json', {'objects': [
  camera('#bfe6ff'), background('bg_meadow'), *audio_objects(),
  obj('Scene',[menu_behaviour([]), comp('LevelLoader', SceneName='mainMenu', delay=0.05),
               comp('GraphicsQualityController', ReferenceAtlas=ATLASES)]),
  timer('Hold', 3.2, [call('UI/Shutter','HandleController','Close')]),
  ui_root([
     obj('Logo',[comp('UiSprite', atlas='ui', spriteName='logo', size=[600,254]),
                 comp('PositionTween', **{'from':[0,900,0]}, to=[0,120,0], duration=1.1, easing='EaseOut')],
         position=[0,900]),
     {'template':'MenuShutter','overrides':{'':{'components':{'HandleController':{
        'Closed':[call('/Scene','LevelLoader','LoadLevel')]}}}}},
  ], comp('UiButton', size=[4000,4000], onClick=[call('UI/Shutter','HandleController','Close')]))]})

# mainMenu ----------------------------------------------------------------
MM={'path':'Menu','type':'MainMenu'}
def mm(op): return {'target': MM, 'operation': op}
def switch(name, key, y):
    return obj(name, None, [
        label('Label', key, [-150,0], [300,70], font=38, alignment='Left'),
        obj('Switch',[comp('UiSprite', atlas='ui', spriteName='settings_slider_track', size=[150,40]),
                      comp('UiScrollBar', size=[150,60], numberOfSteps=2, value=1, thumb='Knob',
                           onChange=[call('.', None, 'SetActive', [True])] if False else []),
                      comp('SoundScroll', key=key)],
            [sprite('Knob','settings_slider_knob',[60,60],[75,0])], position=[160,0])
    ], position=[0,y])
MMG={'path':'/Menu','type':'MainMenu'}
def mmg(op): return {'target': MMG, 'operation': op}
CLICK_G={'target': {'path': '/Clicks', 'type': 'ButtonClickSound'}, 'operation': 'btn_Click'}
def gbutton(name, spr, size, pos, onclick, children=None, extra=None):
    comps=[comp('UiSprite', atlas='ui', spriteName=spr, size=size),
           comp('UiButton', size=size, onClick=[CLICK_G]+onclick,
                hoverColor='#f4f0ff', pressedColor='#c9c0d8', disabledColor='#9a94a6')]
    if extra: comps+=extra
    return obj(name, comps, children, position=pos)
def gswitch(path, name, store_key, label_key, y):
    me=name+'/Switch'
    return obj(name, None, [
        label('Label', label_key, [-110,0], [320,70], font=40, alignment='Left'),
        obj('Switch',[comp('UiSprite', atlas='ui', spriteName='settings_slider_track', size=[150,40]),
                      comp('UiScrollBar', size=[150,60], numberOfSteps=2, value=1, thumb=me+'/Knob',
                           onChange=[call(me,'SoundScroll','HandleSoundScroll'), CLICK_G]),
                      comp('SoundScroll', key=store_key)],
            [sprite('Knob','settings_slider_knob',[60,60],[75,0])], position=[190,0])
    ], position=[0,y])

LANGS=['ENG','ARA','FRE','RUS','SPA','GER','JAP','KOR','CHI']
# The settings panel. Paths are from the template root, "Settings".
W('templates/MenuSettingsPanel.json', obj('Settings', [comp('UiPanel', depth=10)], [
   sprite('Dim','',[4000,4000],color='#3b2a4d99'),
   obj('Block',[comp('UiButton', size=[4000,4000])]),
   sprite('Panel','panel',[640,1000]),
   sprite('Ribbon','panel_title',[440,100],[0,480]),
   label('Title','settings.title',[0,488],[400,80],font=46,color='#ffffff'),
   gbutton('Close','btn_close',[96,96],[270,470],[mmg('HideSettings')]),
   gswitch('Settings','Music','Music','settings.music',330),
   gswitch('Settings','Sound','Sound','settings.sound',220),
   obj('Graphics',None,[label('Label','settings.graphics',[-110,0],[320,70],font=40,alignment='Left'),
      obj('Slider',[comp('UiSprite', atlas='ui', spriteName='settings_slider_track', size=[210,36]),
                    comp('UiScrollBar', size=[210,60], numberOfSteps=3, value=1, thumb='Graphics/Slider/Knob',
                         onChange=[call('Graphics/Slider','GraphicsQualityControlHandler','UpdateGraphicsQualitySettings')]),
                    comp('GraphicsQualityControlHandler', numberOfSteps=3)],
          [sprite('Knob','settings_slider_knob',[56,56],[105,0]),
           label('SD','settings.graphics.sd',[-105,-40],[100,30],font=20),
           label('HD','settings.graphics.hd',[0,-40],[100,30],font=20),
           label('UD','settings.graphics.ud',[105,-40],[100,30],font=20)], position=[160,6])],position=[0,110]),
   obj('Language',None,[label('Label','settings.language',[0,0],[500,70],font=40)] +
      [obj('Set'+L, [comp('UiSprite', atlas='ui', spriteName='button_wide_blue', size=[176,64]),
                     comp('UiButton', size=[176,64], onClick=[CLICK_G, call('Language/Set'+L,'LanguageSetter','SetLanguage')],
                          hoverColor='#f4f0ff', pressedColor='#c9c0d8'),
                     comp('LanguageSetter', Language=L)],
           [label('Label','language.'+L,[0,3],[166,56],font=26,color='#ffffff')],
           position=[-190+190*(i%3), -72-76*(i//3)]) for i,L in enumerate(LANGS)] +
      [obj('Slider',[comp('UiSprite', atlas='ui', spriteName='settings_slider_track', size=[420,32]),
                     comp('UiSlider', size=[420,60], numberOfSteps=9, value=0, thumb='Language/Slider/Knob',
                          onChange=[call('Language/Slider','LanguageSelectorHandler','OnSelectedLanguageChanged',['$value'])]),
                     comp('LanguageSelectorHandler', Languages=LANGS)],
           [sprite('Knob','settings_slider_knob',[56,56],[-210,0])], position=[0,-300])],
      position=[0,20]),
   gbutton('Erase','button_wide_orange',[320,96],[0,-410],
           [call('EraseConfirm',None,'SetActive',[True])],
           [label('Label','settings.erase',[0,4],[300,80],font=32,color='#ffffff')]),
   obj('EraseConfirm',[comp('UiPanel', depth=12)],[
      sprite('Dim','',[4000,4000],color='#3b2a4daa'),
      obj('Block',[comp('UiButton', size=[4000,4000])]),
      sprite('Panel','panel_small',[560,420]),
      label('Title','erase.confirm.title',[0,140],[500,70],font=42),
      label('Body','erase.confirm.body',[0,35],[480,130],font=30,maxWidth=470),
      gbutton('Yes','button_wide_orange',[220,88],[-125,-120],
              [mmg('ResetData'), call('EraseConfirm',None,'SetActive',[False])],
              [label('Label','erase.confirm.yes',[0,4],[200,70],font=34,color='#ffffff')]),
      gbutton('No','button_wide_blue',[220,88],[125,-120],
              [call('EraseConfirm',None,'SetActive',[False])],
              [label('Label','common.no',[0,4],[200,70],font=34,color='#ffffff')]),
   ], active=False),
]))

CREDIT_KEYS=[('credits.game',40),('credits.made',30),('credits.libraries',38),('credits.physics',30),('credits.window',30),
             ('credits.text',30),('credits.storage',30),('credits.content',30),('credits.fonts',30),('credits.thanks',40)]
W('templates/MenuCreditsPanel.json', obj('Credits', [comp('UiPanel', depth=10)], [
   sprite('Dim','',[4000,4000],color='#3b2a4d99'),
   obj('Block',[comp('UiButton', size=[4000,4000])]),
   sprite('Panel','panel',[620,900]),
   sprite('Ribbon','panel_title',[440,100],[0,430]),
   label('Title','credits.title',[0,438],[400,80],font=46,color='#ffffff'),
   gbutton('Close','btn_close',[96,96],[260,420],[mmg('HideCredits')]),
   obj('Window',None,[
     obj('Roll',[comp('UiPanel', depth=11, clipping=True, clipSize=[540,700], clipOffset=[0,0]),
                 comp('CreditsScroller', Speed=60, parentEndY=1450)],
         [label('Line%d'%i, k, [0,-200-100*i], [520,100], font=f, maxWidth=500) for i,(k,f) in enumerate(CREDIT_KEYS)],
         position=[0,0])], position=[0,-20]),
]))

SIGN_POS=[0,410]
def main_menu():
    ui='UI'
    buttons=['UI/Buttons/Play','UI/Buttons/Settings','UI/Buttons/Credits','UI/Buttons/Makers','UI/Buttons/Quit','UI/Logo']
    return {'objects': [
      camera('#ffe7c2'), background('bg_workshop'), *audio_objects(),
      obj('Menu',[comp('MainMenu', SettingPanel='UI/Settings', CreditsPanel='UI/Credits', SceneButtons=buttons),
                  menu_behaviour([mm('QuitIfRequired')]),
                  comp('LevelLoader', SceneName='worldSelection', delay=0.55),
                  comp('AdsInitializer')]),
      obj('Tools',[comp('FramRateIndicator', enabled=False),
                   comp('GraphicsQualityController', ReferenceAtlas=ATLASES)]),
      # the playground: a platform that pushes left, boxes from the sky, a kill zone below
      obj('Platform',[comp('SpriteRenderer', atlas='game', sprite='platform_long', sortingOrder=1),
                      comp('RigidBody2D', bodyType='Static'),
                      comp('BoxCollider2D', size=[4.0,0.34], friction=0.4),
                      comp('TapGesture', onRecognized=[call('Platform','MainMenuPlatformController','ToggleSweepState')]),
                      comp('MainMenuPlatformController'), comp('MovableTip')],
          position=[0.9,-2.2], scale=[1.0,1.0]),
      obj('Ledge',[comp('SpriteRenderer', atlas='game', sprite='platform_small', sortingOrder=1),
                   comp('RigidBody2D', bodyType='Static'), comp('BoxCollider2D', size=[1.0,0.34])],
          position=[-2.2,-3.4], rotation=-12),
      obj('Boxes',[comp('MainMenuBoxGenerator', BoxYpos=5.6, BoxXmin=-0.6, BoxXmax=2.4, minBoxesCount=2, maxBoxesCount=5,
                        durationBetweenBoxes=0.7, BoxTemplate='MenuBox')]),
      obj('Ball',[comp('SpriteRenderer', atlas='game', sprite='toy_ball', sortingOrder=2),
                  comp('RigidBody2D', mass=0.4), comp('CircleCollider2D', radius=0.39, friction=0.5),
                  comp('RigidBodyObject')], position=[1.6,-1.6]),
      obj('KillZone',[comp('BoxCollider2D', size=[20,1], isTrigger=True), comp('ObjectDestroyer')], position=[0,-6.5]),
      timer('FirstBoxes', 0.8, [call('Boxes','MainMenuBoxGenerator','GenerateBoxes')]),
      timer('MoreBoxes', 6.0, [call('Boxes','MainMenuBoxGenerator','GenerateBoxes')], repeat=True),
      ui_root([
        # the title sign hangs on two chains, hooked into the Q and the o
        obj('ChainLinkShape',[comp('UiSprite', atlas='ui', spriteName='menu_link', size=MENU_LINK)], active=False),
        menu_chain('ChainLeft', [SIGN_POS[0]-168, SIGN_POS[1]+49.5], 8, 'UI/Logo', 'UI/ChainLinkShape'),
        menu_chain('ChainRight', [SIGN_POS[0]+205, SIGN_POS[1]+6.5], 9, 'UI/Logo', 'UI/ChainLinkShape'),
        obj('Logo',[comp('UiSprite', atlas='ui', spriteName='logo', size=[560,237]),
                    comp('UiButton', size=[560,237], onClick=[call('Boxes','MainMenuBoxGenerator','GenerateBoxes')]),
                    comp('RigidBody2D', mass=2.0, linearDamping=1.0, angularDamping=3.0),
                    comp('BoxCollider2D', size=[520,200]),
                    comp('UIRopeGrip', Ropes=['UI/ChainLeft','UI/ChainRight'])],
            position=SIGN_POS, layer='UI'),
        obj('Buttons',None,[
          button('Play','button_wide_green',[340,116],[0,130], [call('UI/Shutter','HandleController','Close')],
                 [label('Label','menu.play',[0,6],[300,90],font=56,color='#ffffff')]),
          button('Settings','btn_settings',[112,112],[-252,-540],[mm('OnClickSetting')]),
          button('Credits','btn_credits',[112,112],[-84,-540],[mm('OnClickCredits')]),
          button('Makers','btn_like',[112,112],[84,-540],[mm('LoadFacebookPage')], extra=[comp('RateButton')]),
          button('Quit','btn_quit',[112,112],[252,-540],[mm('QuitIfRequired')]),
          label('SettingsLabel','menu.settings',[-252,-618],[168,40],font=24,color='#3b2a4d'),
          label('CreditsLabel','menu.credits',[-84,-618],[168,40],font=24,color='#3b2a4d'),
          label('MakersLabel','menu.makers',[84,-618],[168,40],font=24,color='#3b2a4d'),
          label('QuitLabel','menu.quit',[252,-618],[168,40],font=24,color='#3b2a4d'),
        ]),
        {'template':'MenuSettingsPanel','active':False},
        {'template':'MenuCreditsPanel','active':False},
        {'template':'MenuShutter','overrides':{'':{'components':{'HandleController':{
           'Closed':[call('/Menu','LevelLoader','LoadLevel')]}}}}},
      ])]}
W('scenes/mainMenu.json', main_menu())

# worldSelection ----------------------------------------------------------
def header(title_key, back_onclick):
    bar=sprite('Header','header_bar',[760,150],[0,640],pivot=[0.5,1])
    bar['components'].append(edge('Top', 0, stretch=True, extra=4))
    title=label('Title', title_key, [30,570], [460,80], font=48, color='#ffffff')
    title['components'].append(edge('Top', 70))
    back=button('Back','btn_back',[100,100],[-290,570], back_onclick, extra=[edge('Top', 70)])
    return [bar, title, back]
W('scenes/worldSelection.json', {'objects': [
  camera('#d9f0ff'), background('bg_meadow'), *audio_objects(),
  obj('Scene',[menu_behaviour([call('UI/Shutter','HandleController','Close'), call('Scene','LevelLoader','LoadLevel')]),
               comp('LevelLoader', SceneName='mainMenu', delay=0.55)]),
  ui_root([
     *header('world.title', [call('UI/Shutter','HandleController','Close'), call('Scene','LevelLoader','LoadLevel')]),
     obj('World1',[comp('UiSprite', atlas='ui', spriteName='panel_small', size=[560,520]),
                   comp('UiButton', size=[560,520], hoverColor='#f4f0ff', pressedColor='#d8d0e6',
                        onClick=[CLICK_G, call('UI/Shutter','HandleController','Close'), call('UI/World1','LevelLoader','LoadLevel')]),
                   comp('World', WorldSpritename='toy_box', powerSpriteName='power_3', TimeSrpiteName='time_3',
                        LevelSelectionSceneName='QuilloLevels', WorldNumber='1'),
                   comp('LevelLoader', SceneName='QuilloLevels', delay=0.55),
                   # the batteries of the world's best finishes, out of the most there are
                   comp('WorldTotals', LevelNamePrefix='Quillo_', numberofLevels=36, batteriesPerLevel=3,
                        PowerSpritesName=['power_0','power_1','power_2','power_3'],
                        powerSprite='UI/World1/Power', countLabel='UI/World1/Count')],[
        sprite('Ribbon','panel_title',[400,96],[0,250]),
        label('Name','world.name.1',[0,258],[380,70],font=40,color='#ffffff'),
        sprite('Toy1','toy_box',[150,150],[-120,40],atlas='game'),
        sprite('Toy2','toy_ball',[130,130],[60,10],atlas='game'),
        sprite('Toy3','toy_star',[110,105],[170,70],atlas='game'),
        sprite('Power','power_0',[210,81],[0,-105]),
        obj('Count',[comp('UiLabel', text='', fontSize=28, size=[300,32], color='#3b2a4d')], position=[0,-163]),
        sprite('Play','btn_play',[110,110],[0,-235]),
     ], position=[0,40]),
     {'template':'MenuShutter'},
  ])]})

# QuilloLevels ------------------------------------------------------------
def bind(field, shows):
    return comp('UiPropertyBinding', source={'target': {'path': '..', 'type': 'Level'}, 'field': field}, shows=shows)
def bsprite(name, field, spr, size, pos):
    return obj(name,[comp('UiSprite', atlas='ui', spriteName=spr, size=size),
                     comp('UiPropertyBinding', source={'target': {'path': '.', 'type': 'Level'}, 'field': field}, shows='SpriteName')],
               position=pos)
W('templates/LevelItem.json', obj('LevelItem',[
    comp('Level'),
    comp('UiSprite', atlas='ui', spriteName='level_item_frame', size=[160,220]),
    comp('UiButton', size=[160,220], hoverColor='#f4f0ff', pressedColor='#d8d0e6', disabledColor='#a8a2b4',
         onClick=[call('.','LevelItemOpener','Open')]),
    comp('UiPropertyBinding', source={'target': {'path': '.', 'type': 'Level'}, 'field': 'UnLocked'}, shows='ButtonEnabled'),
    comp('UiDragScroll'),
    comp('LevelItemOpener', ScenePrefix='Level', delay=0.6)],[
    obj('Number',[comp('UiLabel', text='', fontSize=44, size=[140,60], color='#ffffff'),
                  comp('UiPropertyBinding', source={'target': {'path': '.', 'type': 'Level'}, 'field': 'LevelNumber'}, shows='Text')],
        position=[0,82]),
    # The best ratings large enough to read on a 540 x 960 phone (at least 36 screen pixels).
    bsprite('Character','CharacterImageName','char_locked',[68,68],[0,34]),
    bsprite('Cup','CupImageName','cup_0',[50,57],[-52,-28]),
    bsprite('Crown','CrownImageName','crown_0',[60,48],[0,-28]),
    bsprite('Time','LevelTimeImageName','time_0',[50,50],[52,-28]),
    bsprite('Power','LevelPowerImageName','power_0',[132,50],[0,-82]),
]))
W('templates/LevelScrollView.json', obj('LevelScrollView', None, [
    obj('Pages',[comp('UiPanel', depth=1, clipping=True, clipSize=[720,740]),
                 comp('UiScrollView', movement='Horizontal', restrictWithinPanel=True)])]))
W('templates/LevelPageDots.json', obj('LevelPageDots',[
    comp('DottedScrollBar', size=[160,40], numberOfSteps=3, Dots=['Dot0','Dot1','Dot2'])],[
    obj('Dot%d'%i,[comp('UiSprite', atlas='ui', spriteName='dot_off', size=[30,30]),
                   comp('DottedcrollBarDot', SelectionSprite='Dot%d/On'%i, Width=30, Height=30)],
        [dict(sprite('On','dot_on',[30,30]), active=(i==0))], position=[-50+50*i,0]) for i in range(3)]))
back_ql=[call('UI/Shutter','HandleController','Close'), call('Scene','LevelLoader','LoadLevel')]
W('scenes/QuilloLevels.json', {'objects': [
  camera('#ffe0c8'), background('bg_sunset'), *audio_objects(),
  obj('Scene',[menu_behaviour(back_ql), comp('LevelLoader', SceneName='worldSelection', delay=0.55)]),
  obj('Levels',[comp('ScrollMenuCreator', itemTemplate='LevelItem', UIRoot='UI', ScrollViewTemplate='LevelScrollView',
                     PageRows=3, PageColumns=4, numberofLevels=36, CellWidth=170, CellHeight=236, PagePadding=40,
                     Handle={'path':'UI/Shutter','type':'HandleController'}, Position=[0,-30,0],
                     PageIndicator='LevelPageDots', PageIndicatorPosition=[0,-450]),
                comp('BuildMenuIfEmpty')]),
  obj('Setup',[comp('ArrangeLevelsDataReader', MenuCreator='Levels', LevelNamePrefix='Quillo_',
                    PowerSpritesName=['power_0','power_1','power_2','power_3'],
                    TimeSpritesname=['time_0','time_1','time_2','time_3'],
                    CharSpritesName=['char_locked','char_unlocked'],
                    CupSpritesName=['cup_0','cup_1','cup_2','cup_3','cup_4'],
                    CrownSpritesName=['crown_0','crown_1','crown_2','crown_3','crown_4'])]),
  ui_root([
     *header('levels.title', back_ql),
     {'template':'MenuShutter'},
  ])]})
