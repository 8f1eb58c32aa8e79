#!/usr/bin/env python3
"""Gathers the members a reset clears together into a lifetime part of their record.

A part is a plain aggregate declared in the record's home just before the record,
which derives from it: `struct HeroState : HeroPerRun { ... }`. The members keep
their names (`gHeroState.heroHp`), so no use changes; a reset puts the part back
to its start values with `ResetRecord<HeroPerRun>(gHeroState)` (run/record_reset.h).

Each member moves with the comment lines right above it, into its group of the
part (the groups follow the order of the reset's steps). The table below is the
one source of which member lives how long; run the tool on a converted tree
(after state_records.py convert) and it rewrites the homes in place. A member
already in a part is left alone, so a second run changes nothing.

    python3 tools/state_records/split_lifetimes.py
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))

# (home, record, part, what the part holds, [(group comment, [members])])
PARTS = [
    ('floors/floors_state.h', 'FloorState', 'FloorTables',
     'The grids and tables of what lies on the floor: every floor build, run and new game empties them.',
     [('The grids: rooms, item spots, the shopkeeper, the stairs, monsters, items and traps.',
       ['roomMarks', 'itemSpotMarks', 'shopkeeperSpawnMarks', 'stairsGrid', 'monsterGrid',
        'floorItemGrid', 'trapGrid']),
      ('The tables.', ['floorItems', 'traps', 'monsters'])]),
    ('floors/floors_state.h', 'FloorState', 'FloorMap',
     "The floor's terrain and what the hero knows of it: the floor build and a new game clear it, a new run keeps it\n"
     '// until the hub is built.',
     [('', ['tileMap', 'heroCellMark', 'automap', 'roomVisited'])]),
    ('floors/floors_state.h', 'FloorState', 'FloorPerRun',
     "The floor's counts and markers that a new run clears.",
     [('The counts of the tables and the bands drawn.',
       ['floorItemCount', 'monsterCount', 'trapCount', 'bandSpawnKinds']),
      ('The shop, the monster house, the stairs, features and events.',
       ['shopCell', 'shopRoom', 'shopEntrance', 'shopEntranceCopy', 'shopPlaced', 'monsterHouseKind',
        'monsterHouseCell', 'stairsKnown', 'stairsRoom', 'feature2Known', 'feature2Room', 'floorLit',
        'floorResetValue', 'floorEntryFlag', 'trapHurtsMonsters', 'floorEventState',
        'specialFloorRequest', 'luckyFloorRequest', 'bossFloorActive', 'eventBossPlaced',
        'bareHandedRun', 'jailerReturnTaken'])]),
    ('hero/hero_state.h', 'HeroState', 'HeroPerRun',
     "The hero's state that a new run starts anew (his stats then get their start values).",
     [('Stats and place.',
       ['heroMaxHp', 'heroHp', 'heroMaxFullness', 'heroFullness', 'heroLevel', 'heroExp', 'heroSpirit',
        'heroMaxSpirit', 'floor', 'area']),
      ('Timed states and conditions.',
       ['hungerFaster', 'fadingCounter', 'heroEasyTarget', 'heroAccuracyUp', 'heroSeeInvisible',
        'heroSeesTraps', 'heroWideAwake', 'enemyActionsShown', 'heroUndead', 'confusedTurns',
        'blindRecoverTurns', 'coldFireResist', 'moneyOnHit', 'sameTargetStreak', 'attackStreak',
        'shotPowerUp', 'shotSatellite', 'bulletStopper', 'expBoost', 'shrinkHpTaken', 'shrinkerSlot',
        'heroDamageFlag', 'forgetChoice', 'heroDead', 'heroNoRegen', 'fleshStuck1', 'fleshStuck2',
        'fleshStuck3', 'heroAsleepTurns', 'heroConfused', 'heroSlowed', 'slowTurns', 'heroBlind',
        'heroAttackUp', 'heroAttackDown', 'heroDodge', 'heroDefenceUp', 'heroFrozenTurns',
        'heroFlattenedTurns', 'heroParalysedTurns', 'heroHaste', 'hasteTurns', 'heroBombTurns',
        'magnetLevel', 'magnetCounter', 'heroBlindSensing', 'heroChargedAttack', 'scoldEpisodeTurns',
        'shotDamageDown', 'altPersonaCounter', 'heroEmpowered', 'heroNoHunger', 'heroShrunk',
        'leftHalfDarkTurns', 'heroGuardTurns', 'heroInvisible', 'heroWallWalk', 'heroBouncy',
        'statusInsight', 'criticalUp', 'turnUpkeepFlag', 'roomEntryFacing', 'deathCause']),
      ('The time stop.',
       ['heroTimeStop', 'heroTimeStopTurns', 'heroTimeStopMode', 'timeStopTurns', 'timeStopper',
        'timeStopEndValue']),
      ('Holds, movement and pending events.',
       ['heldBy', 'heldAtX', 'heldAtY', 'holderX', 'holderY', 'heroFixedInPlace', 'heroFixedHoldTurns',
        'inTower', 'towerX', 'towerY', 'footprintX', 'footprintY', 'pendingWarp', 'pendingEmergeTurns',
        'pendingEmergeX', 'pendingEmergeY', 'pendingEmergeKind', 'heroLeftRoom', 'heroLeftRoomX',
        'heroLeftRoomY', 'singledOutMonster', 'hasCarriedMonster', 'carriedMonsterTurns',
        'carriedMonster']),
      ('Run and floor counters.',
       ['runTurns', 'killsThisRun', 'floorTurns', 'spawnCounter', 'runResetValueA', 'runResetValueB',
        'runResetValueC'])]),
    ('items/items_state.h', 'ItemState', 'ItemPerRun',
     'What a new run clears of the items: the equipment, its bonuses and curses, the kinds known and named.',
     [('Bonuses, equipment kinds and their curses.',
       ['attackBonus', 'defenceBonus', 'attackDiscBonus', 'defenceDiscBonus', 'maxHpAbilityBonus',
        'equippedAttackKind', 'equippedDefenceKind', 'equippedAbilityKind', 'equippedShotKind',
        'equippedShotSlot', 'equippedAttackCursed', 'equippedDefenceCursed', 'equippedAbilityCursed',
        'equipStripFlag', 'bareHandBoost', 'discardedValue']),
      ('What is equipped.',
       ['equippedAttackSlotMask', 'equippedDefenceSlotMask', 'equippedShotSlotMask',
        'equippedAbilitySlotMask', 'abilityActive']),
      ('Item knowledge and the last floor item handed out.',
       ['kindKnown', 'kindNamed', 'lastAllocatedFloorItem'])]),
    ('monsters/monsters_state.h', 'MonsterState', 'MonsterPerRun',
     "What a new run clears of the monsters' state: captors, the scent, the shop's bill, the thief alarm, the\n"
     "// sun's heat.",
     [('', ['mirrorCaptor', 'scentTarget', 'shopBill', 'shopBillChanged', 'unpaidCount', 'thiefAlarm',
            'sunHeatDamage'])]),
    ('discs/discs_state.h', 'DiscState', 'DiscPerRun',
     'The DISC and item effects a new run clears.',
     [('The resonance.', ['resonanceKind', 'resonanceHpBonus']),
      ('The time erase.', ['timeErased', 'savedTileset']),
      ('Effects of the run.',
       ['zoomLevel', 'dropCellCol', 'dropCellRow', 'swordDoublesTurns', 'wetGround', 'shoutState',
        'activationBoost', 'bottleUsesKept', 'discSceneFlag', 'raining'])]),
    ('stage/render_state.h', 'RenderState', 'RenderPerRun',
     "The map's knowledge and the scene's blackout, which a new run clears.",
     [('', ['miniMapBlocked1', 'miniMapBlocked2', 'floorMapRevealed', 'allItemsShown', 'monstersRevealed',
            'trapsSniffed', 'sceneBlackout'])]),
    ('hub/hub_state.h', 'HubState', 'HubPerRun',
     "The run's story and companion flags, which a new run clears.",
     [('', ['companionJoined', 'sidekickPunched', 'fishingCooldown', 'sandDecoyPlaced', 'floorBossDefeated',
            'comicHintIndex', 'orderCount', 'randomItemEvent', 'phoneCallChoice', 'sceneMode'])]),
]


def member_line(lines, name, lo, hi):
    pat = re.compile(r'^\s+[A-Za-z_][\w:<>, ]*[\s*&]' + re.escape(name) + r'\s*(\[[^\]]*\]\s*)*(=|;|\{)')
    found = [i for i in range(lo, hi) if pat.match(lines[i]) and not lines[i].lstrip().startswith('//')]
    if len(found) != 1:
        sys.exit(f'{name}: {len(found)} declarations in the record')
    i = found[0]
    if not lines[i].rstrip().endswith(';'):
        sys.exit(f'{name}: a declaration over several lines')
    return i


def heading(line):
    return line.lstrip().startswith(('// ---- from', '// ---- kept inside'))


def split(home, parts):
    path = os.path.join(ROOT, 'src', home)
    lines = open(path, encoding='utf-8').read().split('\n')
    record = parts[0][1]
    head = next(i for i, l in enumerate(lines) if re.match(r'^struct ' + record + r'\b', l))
    if ':' in lines[head].split('{')[0]:
        print(f'{home}: {record} is split already')
        return
    depth, end = 0, None
    for i in range(head, len(lines)):
        code = re.sub(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'', '', lines[i].split('//')[0])
        depth += code.count('{') - code.count('}')
        if depth == 0 and '}' in code:
            end = i
            break
    # The record's own comment block stays right above it.
    top = head
    while top > 0 and lines[top - 1].startswith('//'):
        top -= 1
    take = set()
    texts = []
    for _, _, part, what, groups in parts:
        body = [f'// {what}', f'struct {part} {{']
        for gi, (comment, members) in enumerate(groups):
            if gi:
                body.append('')
            if comment:
                body.append(f'  // ---- {comment}')
            for m in members:
                i = member_line(lines, m, head + 1, end)
                c = i
                while lines[c - 1].lstrip().startswith('//') and not lines[c - 1].lstrip().startswith('// ----'):
                    c -= 1
                body.extend(lines[c:i + 1])
                take.update(range(c, i + 1))
        body.append('};')
        body.append('')
        texts.append(body)
    bases = ', '.join(p[2] for p in parts)
    out = lines[:top]
    for t in texts:
        out.extend(t)
    out.extend(lines[top:head])
    out.append(lines[head].replace(f'struct {record} {{', f'struct {record} : {bases} {{'))
    for i in range(head + 1, len(lines)):
        if i not in take:
            out.append(lines[i])
    # A section left without members loses its heading.
    cleaned = []
    for i, l in enumerate(out):
        if heading(l):
            j = i + 1
            while j < len(out) and out[j].lstrip().startswith('//') and not heading(out[j]):
                j += 1
            if j >= len(out) or out[j].strip() in ('', '};') or heading(out[j]):
                continue
        cleaned.append(l)
    text = '\n'.join(cleaned)
    text = re.sub(r'\n\n\n+', '\n\n', text)
    text = text.replace('{\n\n', '{\n').replace('\n\n};', '\n};')
    open(path, 'w', encoding='utf-8').write(text)
    print(f'{home}: {record} : {bases} ({len(take)} lines moved)')


def main():
    homes = {}
    for p in PARTS:
        homes.setdefault(p[0], []).append(p)
    for home, parts in homes.items():
        split(home, parts)


if __name__ == '__main__':
    main()
