#!/usr/bin/env python3
# The editing view's context menus in res/tessaly.rc against the items their
# texts are given for: every listed command is reachable in its menu, with
# exactly its text. Usage: menu_check.py <source root>
import glob
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else '.'

# (menu, command, text); None: the text is not fixed, only the item's presence.
EXPECTED = [
    ('kIdrViewMenu', 347, 'すべて選択(&A)\\tCtrl+A'),
    ('kIdrViewMenu', 32840, 'すべてのノードを選択(&E)\\tCtrl+E'),
    ('kIdrViewMenu', 346, 'すべてのアークを選択(&F)\\tCtrl+F'),
    ('kIdrViewMenu', 601, 'すべての表を選択(&G)\\tCtrl+G'),
    ('kIdrViewMenu', 677, 'すべてのテキスト矩形を選択(&H)\\tCtrl+H'),
    ('kIdrViewMenu', 327, 'テキストの編集(&T)\\tWClick'),
    ('kIdrViewMenu', 558, '最前面に表示(&T)'),
    ('kIdrViewMenu', 560, '最背面に表示(&B)'),
    ('kIdrViewMenu', 559, '位置交換(&C)'),
    ('kIdrViewMenu', 556, 'テキスト中央寄せ(&O)'),
    ('kIdrViewMenu', 32792, 'コピー(&C)\\tCtrl+C'),
    ('kIdrViewMenu', 694, '切り取り(&X)\\tCtrl+X'),
    ('kIdrViewMenu', 434, '貼り付け(&V)\\tCtrl+V'),
    ('kIdrViewMenu', 809, 'モニタの大きさ(&0)'),
    ('kIdrViewMenu', 481, '透過色の解除(&K)'),
    ('kIdrViewMenu', 808, '半透明で表示(&W)'),
    ('kIdrViewMenu', 351, 'コピーした終端属性を適用(&P)'),
    ('kIdrViewMenu', 371, '発ノード端を選択(&S)'),
    ('kIdrViewMenu', 372, '着ノード端を選択(&E)'),
    ('kIdrViewMenu', 517, '一直線にする(&L)'),
    ('kIdrViewMenu', 32795, None),
    ('kIdrViewMenu', 697, None),
    ('kIdrViewMenu', 402, 'プロパティ(&P)'),
    ('kIdrDecoTextMenu', 32792, 'コピー(&C)\\tCtrl+C'),
    ('kIdrDecoTextMenu', 694, '切り取り(&X)\\tCtrl+X'),
    ('kIdrDecoTextMenu', 32774, '他辺連動(&U)'),
    ('kIdrDecoTextMenu', 559, '位置交換(&C)'),
    ('kIdrDecoTextMenu', 558, '最前面に表示(&T)'),
    ('kIdrDecoTextMenu', 560, '最背面に表示(&B)'),
    ('kIdrDecoTextMenu', 32795, None),
    ('kIdrViewMenu', 760, '再生(&M)'),
    ('kIdrViewMenu', 759, '通常のイメージにする(&I)'),
    ('kIdrVideoTestMenu', 761, '再生終了(&E)'),
    ('kIdrVideoTestMenu', 762, 'この静止画をイメージに設定(&G)'),
    ('kIdrVideoTestMenu', 763, 'この静止画からオブジェクト作成(&N)'),
    ('kIdrVideoTestMenu', 765, '現在位置を再生開始点に設定(&A)'),
    ('kIdrVideoTestMenu', 795, '再生開始点確認(&C)'),
    ('kIdrVideoTestMenu', 773, '現在音量を再生音量に設定(&V)'),
    ('kIdrViewMenu', 806, 'マスクを前面にセットする(&N)'),
    ('kIdrViewMenu', 810, '800 x 600(&1)\\t4:3'),
    ('kIdrViewMenu', 811, '1280 x 720(&2)\\t16:9'),
    ('kIdrViewMenu', 812, '1600 x 900(&3)\\t16:9'),
    ('kIdrViewMenu', 813, '1920 x 1080(&4)\\t16:9'),
    ('kIdrViewMenu', 814, '2560 x 1600(&5)\\t8:5'),
    ('kIdrDecoTextMenu', 776, '実寸で表示(&R)'),
    ('kIdrDecoTextMenu', 32777, '傾斜なし(&Y)'),
    ('kIdrDecoTextMenu', 32778, 'わん曲なし(&V)'),
    ('kIdrDecoTextMenu', 32779, '字間・傾き・わん曲なし(&W)'),
    ('kIdrDecoTextMenu', 32771, 'なし(&W)'),
    ('kIdrDecoTextMenu', 32780, '半分(&H)'),
    ('kIdrDecoTextMenu', 32772, '最大(&M)'),
    ('kIdrDecoTextMenu', 32781, 'イメージファイルに保存(&A)'),
]

ids = {}
for header in sorted(glob.glob(f'{root}/res/*_ids.h')):
    for m in re.finditer(r'^#define\s+(\w+)\s+(\d+)', open(header, encoding='utf-8').read(), re.M):
        ids[m.group(1)] = int(m.group(2))

rc = open(f'{root}/res/tessaly.rc', encoding='utf-8').read()
menus = {}
for m in re.finditer(r'^(\w+) MENU\n(.*?)^END\n', rc, re.M | re.S):
    items = []
    for item in re.finditer(r'MENUITEM\s+"((?:[^"\\]|\\.)*)"\s*,\s*(\w+)', m.group(2)):
        ref = item.group(2)
        items.append((int(ref) if ref.isdigit() else ids.get(ref, -1), item.group(1)))
    menus[m.group(1)] = items

faults = 0
for menu, command, text in EXPECTED:
    found = [t for c, t in menus.get(menu, []) if c == command]
    if not found:
        print(f'{menu}: command {command} has no item')
        faults += 1
    elif text is not None and text not in found:
        print(f'{menu}: command {command} reads {found}, not "{text}"')
        faults += 1
# A slide size's item names the proportion of that size.
for menu, items in menus.items():
    for command, text in items:
        size = re.match(r'(\d+) x (\d+)\(&\d\)\\t(\d+):(\d+)$', text)
        if size:
            w, h, a, b = (int(v) for v in size.groups())
            if w * b != h * a:
                print(f'{menu}: command {command} reads "{text}": {w} x {h} is not {a}:{b}')
                faults += 1
print('menus: %d fault(s)' % faults)
sys.exit(1 if faults else 0)
