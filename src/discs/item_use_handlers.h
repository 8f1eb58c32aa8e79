// The use handlers of the items the item action ends in UseSelectedItem
// (discs/item_effects.h): the memory DISCs, the foods, the special items, the
// books and comics, one handler per kind in two tables.
//
// Every handler takes nothing and returns nothing. It reads the kind from
// gItemState.useItemKind (items/item_action.h), plays its pages and pictures (its
// pause after the item action's use line first), changes the game state and
// leaves its two result lines in gDiscState.useResultLine1 and gDiscState.useResultLine2, which
// the item action shows when gItemState.showUseResult is 1. The removal of the used
// item, its bill and the turn are the item action's.
#pragma once

#include <array>
#include <cstdint>

using ItemUseHandler = void (*)();

// Kinds 561, 595..599, 601, 642, 643, 649 and 656 hold DoNothing
// (floors/trap_effects.h): no kind of item has them.

// Memory DISCs 560..594.
void UseItemScoldMemory();          // 560 the scolding comes back
void UseItemGrowthLine();           // 562 one level up
void UseItemBlindSensing();         // 563 senses monsters without seeing
void UseItemSniff();                // 564 the floor's traps on the map
void UseItemSelectMode3();          // 565 the next chosen item uncursed
void UseItemOldManQuotes();         // 566 dodges better
void UseItemSelectMode1();          // 567 the next chosen item identified
void UseItemSniperQuotes();         // 568 stronger shots
void UseItemSadMemory();            // 569 stronger blows
void UseItemBreathingTechnique();   // 570 the charged blow
void UseItemProphecyBook();         // 571 a prophecy of the next floor
void UseItemCoolQuotes();           // 572 hits more often
void UseItemRevealItems();          // 573 the floor's items on the map
void UseItemConfusion();            // 574 confused
void UseItemSleepDrug();            // 575 asleep
void UseItemBurstCountdown();       // 576 explodes round the hero later
void UseItemFadingLight();          // 577 consciousness fades
void UseItemHaste();                // 578 hastened, or no longer slowed
void UseItemFlyOff();               // 579 lands on a random cell
void UseItemPersonaSwitch();        // 580 the other self takes over
void UseItemWaitOnly();             // 581 a pause
void UseItemDrainChargeDisc();      // 582 the healing charge DISCs drained
void UseItemRetreat();              // 583 the run retired
void UseItemBadMemory();            // 584 weaker blows
void UseItemHungerSmell();          // 585 hungrier
void UseItemLevelSwing();           // 586 a level up at level 1, else down
void UseItemMaybeBomb();            // 587 a carried item booby-trapped
void UseItemShout();                // 588 every monster woken
void UseItemResolveLines();         // 589 stronger DISC activations
void UseItemSelectMode2();          // 590 the next chosen item smashed
void UseItemLuckyGuy();             // 591 every good state at once
void UseItemSelectMode4();          // 592 the next chosen item cursed
void UseItemSharpGaze();            // 593 the worn DISCs in the dark aura
void UseItemSunBreathAttack();      // 594 the charged blow, the pots enlarged

// Pizzas 600..605 (and the bad food 644..646).
void UseItemFood600();
void UseItemFood602();
void UseItemBadFood();              // 603, 644, 645, 646
void UseItemFood604();
void UseItemFood605();

// Foods and frogs 629..656.
void UseItemChokingFish();          // 629
void UseItemSpittingPasta();        // 630
void UseItemFoodSmall();            // 631
void UseItemHolyWater();            // 632
void UseItemGrowStomach();          // 633
void UseItemPudding();              // 634
void UseItemFoodFull();             // 635, 640
void UseItemPicnic();               // 636
void UseItemFood637();              // 637
void UseItemFood638();              // 638
void UseItemFoodFull2();            // 639, 647
void UseItemShrinkStomach();        // 641
void UseItemFoodFull3();            // 648
void UseItemMaxHpPlus1();           // 650
void UseItemMaxHpPlus2();           // 651
void UseItemMaxHpPlus1b();          // 652
void UseItemMaxHpPlus5();           // 653
void UseItemHpEffect654();          // 654
void UseItemCrayfish();             // 655

// Special items 712..733.
void UseItemFullHealConfusion();    // 712
void UseItemMapEffect713();         // 713
void UseItemUvLamp();               // 714
void UseItemNutrition();            // 715
void UseItemPrankCall();            // 716
void UseItemNothing717();           // 717
void UseItemDiscCapacity();         // 718
void UseItemArrow();                // 719
void UseItemTimeStop();             // 720
void UseItemOwnMessage();           // 721
void UseItemFriendDied();           // 722
void UseItemWishLamp();             // 723
void UseItemTransformMask();        // 724
void UseItemNothingSpecial();       // 725, 733
void UseItemHardSkin();             // 726
void UseItemFullHeal();             // 727
void UseItemUltimateMask();         // 728
void UseItemWalletB();              // 729
void UseItemBag();                  // 730
void UseItemTornWallet();           // 731
void UseItemRectangle();            // 732

// Books and comics 888..1004.
void UseItemStudyDiscs();           // 888, 889
void UseItemMaxHpAndHpPlus10();     // 890, 891
void UseItemSpiritPlus5();          // 892
void UseItemCombatBoost();          // 893
void UseItemGrowLevel();            // 894, 895
void SetMenuMode20();               // 896, 897
void UseItemOpenHeartPicture();     // 898
void UseItemGrowTenLevels();        // 899
void UseItemRaceLine();             // 900
void UseItemSpiritPlus1();          // 901..905
void UseItemMaxHpAndHpPlus5();      // 906..911
void SetMenuMode3();                // 912..928
void SetMenuMode4();                // 929..947
void SetMenuMode5();                // 948..963
void SetMenuMode6();                // 964..980
void SetMenuMode7();                // 981..1004

// The tables: entry kind - 560 (kinds 560..733) and kind - 888 (888..1004);
// nullptr where no handler stands.
constexpr int kFirstUseKind = 560;
constexpr int kLastLowUseKind = 733;
constexpr int kFirstHighUseKind = 888;
constexpr int kLastUseKind = 1004;
extern const std::array<ItemUseHandler, kLastLowUseKind - kFirstUseKind + 1> kItemUseHandlers;
extern const std::array<ItemUseHandler, kLastUseKind - kFirstHighUseKind + 1> kItemUseHandlersHigh;

// The handler of a kind; nullptr for a kind below 560, in 734..887, above
// 1004 or with an empty entry.
ItemUseHandler ItemUseHandlerOf(int kind);

// A booby-trapped item blows up in the hero's hands: kinds 565, 567, 590 and
// 592 not yet known are revealed first; the blast line, the blast round the
// hero (hero/explosions.h, death cause 249); no result lines.
void BlowUpItemInHands();
