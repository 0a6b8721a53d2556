/*
 * Supplies the sine and cosine of each whole degree as compile-time constants, so no trigonometry
 * runs when the program does. TrigonManager reads them in two ways: sin and cos wrap the angle and
 * index an array directly, while initTrigon copies both arrays into maps for getValue. The index
 * is the degree itself and is not range checked in lookup, so wrapDegrees has to deliver 0 to 359.
 * Being inline constexpr, each array is a single object however many sources include the header.
 * The hexadecimal literals spell out the binary value, so no decimal conversion can shift a last
 * bit.
 */
#pragma once

#include <array>

// Sines and cosines of whole degrees 0..359, single precision: entry d is the value at the
// angle d x pi/180 (the product in double, rounded to float), computed in double and rounded to
// the nearest float. Written into the source so that every device gets the same bits, whatever
// its maths library; a test compares them with std::sin and std::cos.
namespace TrigonTable {

// The number at the end of a line is the first index of the group of four which that line closes:
// the line marked 28 holds entry 31, and 0x1p-1f two lines above it is entry 30, the sine of 30
// degrees, 0.5. Entry 180 is about -8.7e-8 and not 0, because the angle rounded to float lies just
// above pi; the negative half therefore starts at 180, and entry 0 is the only exact zero.
// Mirrored angles can differ in the last bit: entry 150 is 0x1.000002p-1f, so one quadrant cannot
// be copied from another.
inline constexpr std::array<float, 360> kSin = {
    0.0f,
    0x1.1df0b2p-6f,
    0x1.1de58cp-5f,
    0x1.acbc76p-5f,  // 0
    0x1.1db8f6p-4f,
    0x1.64fd6ap-4f,
    0x1.ac260ap-4f,
    0x1.f32d46p-4f,  // 4
    0x1.1d06cap-3f,
    0x1.4060b8p-3f,
    0x1.63a1a8p-3f,
    0x1.86c6dep-3f,  // 8
    0x1.a9cd9cp-3f,
    0x1.ccb322p-3f,
    0x1.ef74cp-3f,
    0x1.0907dcp-2f,  // 12
    0x1.1a40aep-2f,
    0x1.2b637cp-2f,
    0x1.3c6ef4p-2f,
    0x1.4d61bcp-2f,  // 16
    0x1.5e3a86p-2f,
    0x1.6ef802p-2f,
    0x1.7f98dep-2f,
    0x1.901bd2p-2f,  // 20
    0x1.a07f92p-2f,
    0x1.b0c2d8p-2f,
    0x1.c0e45ep-2f,
    0x1.d0e2e4p-2f,  // 24
    0x1.e0bd28p-2f,
    0x1.f071eep-2f,
    0x1p-1f,
    0x1.07b312p-1f,  // 28
    0x1.0f5194p-1f,
    0x1.16daeep-1f,
    0x1.1e4e88p-1f,
    0x1.25abdp-1f,  // 32
    0x1.2cf23p-1f,
    0x1.342118p-1f,
    0x1.3b37fcp-1f,
    0x1.423648p-1f,  // 36
    0x1.491b74p-1f,
    0x1.4fe6f8p-1f,
    0x1.56984ap-1f,
    0x1.5d2ee4p-1f,  // 40
    0x1.63aa44p-1f,
    0x1.6a09e6p-1f,
    0x1.704d4ep-1f,
    0x1.7673fep-1f,  // 44
    0x1.7c7d7cp-1f,
    0x1.82694ap-1f,
    0x1.8836fap-1f,
    0x1.8de614p-1f,  // 48
    0x1.937624p-1f,
    0x1.98e6c2p-1f,
    0x1.9e377ap-1f,
    0x1.a367e6p-1f,  // 52
    0x1.a8779cp-1f,
    0x1.ad663cp-1f,
    0x1.b2335cp-1f,
    0x1.b6dea2p-1f,  // 56
    0x1.bb67bp-1f,
    0x1.bfce28p-1f,
    0x1.c411b4p-1f,
    0x1.c83202p-1f,  // 60
    0x1.cc2ebcp-1f,
    0x1.d00794p-1f,
    0x1.d3bc3cp-1f,
    0x1.d74c6ap-1f,  // 64
    0x1.dab7d8p-1f,
    0x1.ddfe4p-1f,
    0x1.e11f64p-1f,
    0x1.e41b02p-1f,  // 68
    0x1.e6f0e2p-1f,
    0x1.e9a0c8p-1f,
    0x1.ec2a7ep-1f,
    0x1.ee8dd4p-1f,  // 72
    0x1.f0ca9ap-1f,
    0x1.f2e0a2p-1f,
    0x1.f4cfc4p-1f,
    0x1.f697d6p-1f,  // 76
    0x1.f838b8p-1f,
    0x1.f9b24ap-1f,
    0x1.fb046ap-1f,
    0x1.fc2f02p-1f,  // 80
    0x1.fd31fap-1f,
    0x1.fe0d3cp-1f,
    0x1.fec0b8p-1f,
    0x1.ff4c5ep-1f,  // 84
    0x1.ffb028p-1f,
    0x1.ffec0ap-1f,
    0x1p+0f,
    0x1.ffec0ap-1f,  // 88
    0x1.ffb028p-1f,
    0x1.ff4c5ep-1f,
    0x1.fec0b8p-1f,
    0x1.fe0d3cp-1f,  // 92
    0x1.fd31fap-1f,
    0x1.fc2f02p-1f,
    0x1.fb046ap-1f,
    0x1.f9b24ap-1f,  // 96
    0x1.f838b8p-1f,
    0x1.f697d6p-1f,
    0x1.f4cfc2p-1f,
    0x1.f2e0a2p-1f,  // 100
    0x1.f0ca9ap-1f,
    0x1.ee8dd4p-1f,
    0x1.ec2a7ep-1f,
    0x1.e9a0c6p-1f,  // 104
    0x1.e6f0ep-1f,
    0x1.e41b04p-1f,
    0x1.e11f64p-1f,
    0x1.ddfe42p-1f,  // 108
    0x1.dab7d8p-1f,
    0x1.d74c6ap-1f,
    0x1.d3bc3ap-1f,
    0x1.d00792p-1f,  // 112
    0x1.cc2ebcp-1f,
    0x1.c832p-1f,
    0x1.c411b4p-1f,
    0x1.bfce28p-1f,  // 116
    0x1.bb67aep-1f,
    0x1.b6dea2p-1f,
    0x1.b2335ap-1f,
    0x1.ad663ap-1f,  // 120
    0x1.a8779ep-1f,
    0x1.a367e4p-1f,
    0x1.9e377ap-1f,
    0x1.98e6cp-1f,  // 124
    0x1.937626p-1f,
    0x1.8de616p-1f,
    0x1.8836fap-1f,
    0x1.82694cp-1f,  // 128
    0x1.7c7d7ap-1f,
    0x1.7673fep-1f,
    0x1.704d4cp-1f,
    0x1.6a09e6p-1f,  // 132
    0x1.63aa46p-1f,
    0x1.5d2ee2p-1f,
    0x1.56984ap-1f,
    0x1.4fe6f6p-1f,  // 136
    0x1.491b76p-1f,
    0x1.42364cp-1f,
    0x1.3b37fap-1f,
    0x1.34211cp-1f,  // 140
    0x1.2cf22ep-1f,
    0x1.25abdp-1f,
    0x1.1e4e86p-1f,
    0x1.16daeep-1f,  // 144
    0x1.0f5196p-1f,
    0x1.07b31p-1f,
    0x1.000002p-1f,
    0x1.f071eap-2f,  // 148
    0x1.e0bd28p-2f,
    0x1.d0e2e8p-2f,
    0x1.c0e45cp-2f,
    0x1.b0c2dcp-2f,  // 152
    0x1.a07f8ep-2f,
    0x1.901bd4p-2f,
    0x1.7f98d8p-2f,
    0x1.6ef8p-2f,  // 156
    0x1.5e3a8cp-2f,
    0x1.4d61bap-2f,
    0x1.3c6ef6p-2f,
    0x1.2b6376p-2f,  // 160
    0x1.1a40aep-2f,
    0x1.0907e2p-2f,
    0x1.ef74bap-3f,
    0x1.ccb32cp-3f,  // 164
    0x1.a9cd9p-3f,
    0x1.86c6ep-3f,
    0x1.63a1b8p-3f,
    0x1.4060b4p-3f,  // 168
    0x1.1d06d4p-3f,
    0x1.f32d34p-4f,
    0x1.ac2612p-4f,
    0x1.64fd5p-4f,  // 172
    0x1.1db8f6p-4f,
    0x1.acbca6p-5f,
    0x1.1de574p-5f,
    0x1.1df0eap-6f,  // 176
    -0x1.777a5cp-24f,
    -0x1.1df0a6p-6f,
    -0x1.1de552p-5f,
    -0x1.acbc84p-5f,  // 180
    -0x1.1db8e4p-4f,
    -0x1.64fd7ep-4f,
    -0x1.ac2602p-4f,
    -0x1.f32d62p-4f,  // 184
    -0x1.1d06cap-3f,
    -0x1.4060aap-3f,
    -0x1.63a1aep-3f,
    -0x1.86c6d8p-3f,  // 188
    -0x1.a9cda8p-3f,
    -0x1.ccb322p-3f,
    -0x1.ef74b2p-3f,
    -0x1.0907dep-2f,  // 192
    -0x1.1a40aap-2f,
    -0x1.2b6382p-2f,
    -0x1.3c6ef2p-2f,
    -0x1.4d61c4p-2f,  // 196
    -0x1.5e3a88p-2f,
    -0x1.6ef7fcp-2f,
    -0x1.7f98e2p-2f,
    -0x1.901bdp-2f,  // 200
    -0x1.a07f98p-2f,
    -0x1.b0c2d8p-2f,
    -0x1.c0e458p-2f,
    -0x1.d0e2e6p-2f,  // 204
    -0x1.e0bd24p-2f,
    -0x1.f071f4p-2f,
    -0x1.fffffep-2f,
    -0x1.07b30ep-1f,  // 208
    -0x1.0f5194p-1f,
    -0x1.16daecp-1f,
    -0x1.1e4e8ap-1f,
    -0x1.25abcep-1f,  // 212
    -0x1.2cf234p-1f,
    -0x1.34211ap-1f,
    -0x1.3b37f8p-1f,
    -0x1.42364ap-1f,  // 216
    -0x1.491b74p-1f,
    -0x1.4fe6fap-1f,
    -0x1.56984ap-1f,
    -0x1.5d2eep-1f,  // 220
    -0x1.63aa44p-1f,
    -0x1.6a09e4p-1f,
    -0x1.704d5p-1f,
    -0x1.7673fep-1f,  // 224
    -0x1.7c7d7cp-1f,
    -0x1.82694cp-1f,
    -0x1.8836fep-1f,
    -0x1.8de614p-1f,  // 228
    -0x1.937624p-1f,
    -0x1.98e6bep-1f,
    -0x1.9e377ep-1f,
    -0x1.a367e8p-1f,  // 232
    -0x1.a8779ep-1f,
    -0x1.ad663ap-1f,
    -0x1.b2335ap-1f,
    -0x1.b6dea6p-1f,  // 236
    -0x1.bb67bp-1f,
    -0x1.bfce28p-1f,
    -0x1.c411b4p-1f,
    -0x1.c832p-1f,  // 240
    -0x1.cc2ebep-1f,
    -0x1.d00794p-1f,
    -0x1.d3bc3ap-1f,
    -0x1.d74c68p-1f,  // 244
    -0x1.dab7d6p-1f,
    -0x1.ddfe44p-1f,
    -0x1.e11f66p-1f,
    -0x1.e41b02p-1f,  // 248
    -0x1.e6f0ep-1f,
    -0x1.e9a0c4p-1f,
    -0x1.ec2a8p-1f,
    -0x1.ee8dd6p-1f,  // 252
    -0x1.f0ca9ap-1f,
    -0x1.f2e0a2p-1f,
    -0x1.f4cfc2p-1f,
    -0x1.f697d8p-1f,  // 256
    -0x1.f838bap-1f,
    -0x1.f9b248p-1f,
    -0x1.fb046ap-1f,
    -0x1.fc2f04p-1f,  // 260
    -0x1.fd31fap-1f,
    -0x1.fe0d3cp-1f,
    -0x1.fec0b6p-1f,
    -0x1.ff4c5ep-1f,  // 264
    -0x1.ffb028p-1f,
    -0x1.ffec0ap-1f,
    -0x1p+0f,
    -0x1.ffec0ap-1f,  // 268
    -0x1.ffb028p-1f,
    -0x1.ff4c5ep-1f,
    -0x1.fec0b6p-1f,
    -0x1.fe0d3cp-1f,  // 272
    -0x1.fd31fap-1f,
    -0x1.fc2f04p-1f,
    -0x1.fb046ap-1f,
    -0x1.f9b248p-1f,  // 276
    -0x1.f838b8p-1f,
    -0x1.f697d8p-1f,
    -0x1.f4cfc4p-1f,
    -0x1.f2e0ap-1f,  // 280
    -0x1.f0ca9ap-1f,
    -0x1.ee8dd4p-1f,
    -0x1.ec2a8p-1f,
    -0x1.e9a0cap-1f,  // 284
    -0x1.e6f0ep-1f,
    -0x1.e41b02p-1f,
    -0x1.e11f64p-1f,
    -0x1.ddfe42p-1f,  // 288
    -0x1.dab7d4p-1f,
    -0x1.d74c68p-1f,
    -0x1.d3bc3ap-1f,
    -0x1.d00794p-1f,  // 292
    -0x1.cc2ebep-1f,
    -0x1.c831fep-1f,
    -0x1.c411b4p-1f,
    -0x1.bfce28p-1f,  // 296
    -0x1.bb67bp-1f,
    -0x1.b6dea6p-1f,
    -0x1.b23358p-1f,
    -0x1.ad6638p-1f,  // 300
    -0x1.a8779ep-1f,
    -0x1.a367e8p-1f,
    -0x1.9e377ep-1f,
    -0x1.98e6bep-1f,  // 304
    -0x1.937624p-1f,
    -0x1.8de614p-1f,
    -0x1.8836fcp-1f,
    -0x1.82695p-1f,  // 308
    -0x1.7c7d78p-1f,
    -0x1.7673fcp-1f,
    -0x1.704d5p-1f,
    -0x1.6a09eap-1f,  // 312
    -0x1.63aa3ep-1f,
    -0x1.5d2eep-1f,
    -0x1.569848p-1f,
    -0x1.4fe6fap-1f,  // 316
    -0x1.491b7ap-1f,
    -0x1.423642p-1f,
    -0x1.3b37f8p-1f,
    -0x1.342118p-1f,  // 320
    -0x1.2cf232p-1f,
    -0x1.25abd4p-1f,
    -0x1.1e4e82p-1f,
    -0x1.16daeap-1f,  // 324
    -0x1.0f5194p-1f,
    -0x1.07b314p-1f,
    -0x1.000006p-1f,
    -0x1.f071e4p-2f,  // 328
    -0x1.e0bd22p-2f,
    -0x1.d0e2e4p-2f,
    -0x1.c0e464p-2f,
    -0x1.b0c2e4p-2f,  // 332
    -0x1.a07f88p-2f,
    -0x1.901bcep-2f,
    -0x1.7f98e2p-2f,
    -0x1.6ef80ap-2f,  // 336
    -0x1.5e3a96p-2f,
    -0x1.4d61b4p-2f,
    -0x1.3c6efp-2f,
    -0x1.2b638p-2f,  // 340
    -0x1.1a40b8p-2f,
    -0x1.0907cep-2f,
    -0x1.ef74aep-3f,
    -0x1.ccb32p-3f,  // 344
    -0x1.a9cda4p-3f,
    -0x1.86c6f4p-3f,
    -0x1.63a18cp-3f,
    -0x1.4060a8p-3f,  // 348
    -0x1.1d06c8p-3f,
    -0x1.f32d5cp-4f,
    -0x1.ac263cp-4f,
    -0x1.64fd38p-4f,  // 352
    -0x1.1db8dep-4f,
    -0x1.acbc78p-5f,
    -0x1.1de5c4p-5f,
    -0x1.1df18cp-6f,  // 356
};

// Here the number at the end of a row is the index of the row's first entry: the row marked 60
// starts with the cosine of 60 degrees. That value, 0x1.fffffep-2f, is one float step below the
// 0.5 stored as the sine of 30, so this table cannot be replaced by kSin shifted by 90 degrees
// without changing results. No entry is exactly zero: entry 90 is about -4.4e-8 and entry 270
// about 1.2e-8, so a comparison with 0 fails at both. The size is fixed at 360, and a dropped
// entry would still compile, shifting the later degrees and leaving 0 at the end.
inline constexpr std::array<float, 360> kCos = {
    0x1p+0f,         0x1.ffec0ap-1f,  0x1.ffb028p-1f,   0x1.ff4c5ep-1f,   // 0
    0x1.fec0b8p-1f,  0x1.fe0d3cp-1f,  0x1.fd31fap-1f,   0x1.fc2f02p-1f,   // 4
    0x1.fb046ap-1f,  0x1.f9b24ap-1f,  0x1.f838b8p-1f,   0x1.f697d6p-1f,   // 8
    0x1.f4cfc4p-1f,  0x1.f2e0a2p-1f,  0x1.f0ca9ap-1f,   0x1.ee8dd4p-1f,   // 12
    0x1.ec2a7ep-1f,  0x1.e9a0c8p-1f,  0x1.e6f0e2p-1f,   0x1.e41b02p-1f,   // 16
    0x1.e11f64p-1f,  0x1.ddfe4p-1f,   0x1.dab7d8p-1f,   0x1.d74c6ap-1f,   // 20
    0x1.d3bc3ap-1f,  0x1.d00792p-1f,  0x1.cc2ebcp-1f,   0x1.c83202p-1f,   // 24
    0x1.c411b4p-1f,  0x1.bfce28p-1f,  0x1.bb67aep-1f,   0x1.b6dea2p-1f,   // 28
    0x1.b2335cp-1f,  0x1.ad663ap-1f,  0x1.a8779ep-1f,   0x1.a367e6p-1f,   // 32
    0x1.9e377ap-1f,  0x1.98e6c2p-1f,  0x1.937626p-1f,   0x1.8de612p-1f,   // 36
    0x1.8836fap-1f,  0x1.82694cp-1f,  0x1.7c7d7ap-1f,   0x1.7673fep-1f,   // 40
    0x1.704d4ep-1f,  0x1.6a09e6p-1f,  0x1.63aa44p-1f,   0x1.5d2ee4p-1f,   // 44
    0x1.569848p-1f,  0x1.4fe6f8p-1f,  0x1.491b76p-1f,   0x1.423648p-1f,   // 48
    0x1.3b37fcp-1f,  0x1.34211ap-1f,  0x1.2cf23p-1f,    0x1.25abdp-1f,    // 52
    0x1.1e4e88p-1f,  0x1.16daecp-1f,  0x1.0f5194p-1f,   0x1.07b312p-1f,   // 56
    0x1.fffffep-2f,  0x1.f071ecp-2f,  0x1.e0bd2ap-2f,   0x1.d0e2e4p-2f,   // 60
    0x1.c0e45ep-2f,  0x1.b0c2d6p-2f,  0x1.a07f9p-2f,    0x1.901bcep-2f,   // 64
    0x1.7f98e2p-2f,  0x1.6ef804p-2f,  0x1.5e3a88p-2f,   0x1.4d61bcp-2f,   // 68
    0x1.3c6ef2p-2f,  0x1.2b637ap-2f,  0x1.1a40bp-2f,    0x1.0907dep-2f,   // 72
    0x1.ef74cp-3f,   0x1.ccb322p-3f,  0x1.a9cd96p-3f,   0x1.86c6d6p-3f,   // 76
    0x1.63a1aep-3f,  0x1.4060bap-3f,  0x1.1d06cap-3f,   0x1.f32d4p-4f,    // 80
    0x1.ac25fep-4f,  0x1.64fd7cp-4f,  0x1.1db9p-4f,     0x1.acbc7ep-5f,   // 84
    0x1.1de58cp-5f,  0x1.1df09ap-6f,  -0x1.777a5cp-25f, -0x1.1df078p-6f,  // 88
    -0x1.1de57ap-5f, -0x1.acbc6cp-5f, -0x1.1db8f8p-4f,  -0x1.64fd72p-4f,  // 92
    -0x1.ac2616p-4f, -0x1.f32d36p-4f, -0x1.1d06c6p-3f,  -0x1.4060b4p-3f,  // 96
    -0x1.63a1aap-3f, -0x1.86c6e2p-3f, -0x1.a9cda2p-3f,  -0x1.ccb31cp-3f,  // 100
    -0x1.ef74bcp-3f, -0x1.0907dcp-2f, -0x1.1a40aep-2f,  -0x1.2b638p-2f,   // 104
    -0x1.3c6ef6p-2f, -0x1.4d61bap-2f, -0x1.5e3a86p-2f,  -0x1.6ef802p-2f,  // 108
    -0x1.7f98ep-2f,  -0x1.901bd4p-2f, -0x1.a07f96p-2f,  -0x1.b0c2dcp-2f,  // 112
    -0x1.c0e45cp-2f, -0x1.d0e2eap-2f, -0x1.e0bd28p-2f,  -0x1.f071eap-2f,  // 116
    -0x1.000002p-1f, -0x1.07b31p-1f,  -0x1.0f5196p-1f,  -0x1.16daeep-1f,  // 120
    -0x1.1e4e86p-1f, -0x1.25abdp-1f,  -0x1.2cf22ep-1f,  -0x1.34211cp-1f,  // 124
    -0x1.3b37fap-1f, -0x1.423646p-1f, -0x1.491b76p-1f,  -0x1.4fe6f6p-1f,  // 128
    -0x1.56984cp-1f, -0x1.5d2ee2p-1f, -0x1.63aa46p-1f,  -0x1.6a09e6p-1f,  // 132
    -0x1.704d4cp-1f, -0x1.7674p-1f,   -0x1.7c7d7ap-1f,  -0x1.82694ep-1f,  // 136
    -0x1.8836fap-1f, -0x1.8de61p-1f,  -0x1.937626p-1f,  -0x1.98e6cp-1f,   // 140
    -0x1.9e377cp-1f, -0x1.a367e6p-1f, -0x1.a8779ep-1f,  -0x1.ad663ap-1f,  // 144
    -0x1.b2335ap-1f, -0x1.b6dea2p-1f, -0x1.bb67aep-1f,  -0x1.bfce2ap-1f,  // 148
    -0x1.c411b4p-1f, -0x1.c832p-1f,   -0x1.cc2ebcp-1f,  -0x1.d00792p-1f,  // 152
    -0x1.d3bc3cp-1f, -0x1.d74c6ap-1f, -0x1.dab7dap-1f,  -0x1.ddfe42p-1f,  // 156
    -0x1.e11f64p-1f, -0x1.e41b04p-1f, -0x1.e6f0ep-1f,   -0x1.e9a0c8p-1f,  // 160
    -0x1.ec2a7ep-1f, -0x1.ee8dd4p-1f, -0x1.f0ca9ap-1f,  -0x1.f2e0a2p-1f,  // 164
    -0x1.f4cfc4p-1f, -0x1.f697d6p-1f, -0x1.f838b8p-1f,  -0x1.f9b24ap-1f,  // 168
    -0x1.fb046ap-1f, -0x1.fc2f02p-1f, -0x1.fd31fap-1f,  -0x1.fe0d3cp-1f,  // 172
    -0x1.fec0b8p-1f, -0x1.ff4c5ep-1f, -0x1.ffb028p-1f,  -0x1.ffec0ap-1f,  // 176
    -0x1p+0f,        -0x1.ffec0ap-1f, -0x1.ffb028p-1f,  -0x1.ff4c5ep-1f,  // 180
    -0x1.fec0b8p-1f, -0x1.fe0d3cp-1f, -0x1.fd31fap-1f,  -0x1.fc2f02p-1f,  // 184
    -0x1.fb046ap-1f, -0x1.f9b24ap-1f, -0x1.f838b8p-1f,  -0x1.f697d6p-1f,  // 188
    -0x1.f4cfc2p-1f, -0x1.f2e0a2p-1f, -0x1.f0ca9ap-1f,  -0x1.ee8dd4p-1f,  // 192
    -0x1.ec2a7ep-1f, -0x1.e9a0c6p-1f, -0x1.e6f0e2p-1f,  -0x1.e41b02p-1f,  // 196
    -0x1.e11f64p-1f, -0x1.ddfe42p-1f, -0x1.dab7d6p-1f,  -0x1.d74c6ap-1f,  // 200
    -0x1.d3bc3ap-1f, -0x1.d00794p-1f, -0x1.cc2ebep-1f,  -0x1.c83202p-1f,  // 204
    -0x1.c411b6p-1f, -0x1.bfce26p-1f, -0x1.bb67aep-1f,  -0x1.b6dea4p-1f,  // 208
    -0x1.b2335cp-1f, -0x1.ad663cp-1f, -0x1.a8779cp-1f,  -0x1.a367e6p-1f,  // 212
    -0x1.9e3778p-1f, -0x1.98e6cp-1f,  -0x1.937628p-1f,  -0x1.8de612p-1f,  // 216
    -0x1.8836fcp-1f, -0x1.82694ap-1f, -0x1.7c7d7ap-1f,  -0x1.7674p-1f,    // 220
    -0x1.704d4ep-1f, -0x1.6a09e8p-1f, -0x1.63aa42p-1f,  -0x1.5d2ee4p-1f,  // 224
    -0x1.569846p-1f, -0x1.4fe6f8p-1f, -0x1.491b72p-1f,  -0x1.423646p-1f,  // 228
    -0x1.3b37fcp-1f, -0x1.34211ep-1f, -0x1.2cf22ap-1f,  -0x1.25abccp-1f,  // 232
    -0x1.1e4e88p-1f, -0x1.16dafp-1f,  -0x1.0f5198p-1f,  -0x1.07b30cp-1f,  // 236
    -0x1.fffffap-2f, -0x1.f071eep-2f, -0x1.e0bd2cp-2f,  -0x1.d0e2eep-2f,  // 240
    -0x1.c0e452p-2f, -0x1.b0c2d2p-2f, -0x1.a07f92p-2f,  -0x1.901bd8p-2f,  // 244
    -0x1.7f98ecp-2f, -0x1.6ef7f6p-2f, -0x1.5e3a82p-2f,  -0x1.4d61bep-2f,  // 248
    -0x1.3c6efap-2f, -0x1.2b638ap-2f, -0x1.1a40a4p-2f,  -0x1.0907d8p-2f,  // 252
    -0x1.ef74c4p-3f, -0x1.ccb334p-3f, -0x1.a9cdbap-3f,  -0x1.86c6cap-3f,  // 256
    -0x1.63a1a2p-3f, -0x1.4060bep-3f, -0x1.1d06dep-3f,  -0x1.f32d08p-4f,  // 260
    -0x1.ac25e8p-4f, -0x1.64fd64p-4f, -0x1.1db90ap-4f,  -0x1.acbccep-5f,  // 264
    -0x1.1de51cp-5f, -0x1.1df03cp-6f, 0x1.99bc5cp-27f,  0x1.1df056p-6f,   // 268
    0x1.1de528p-5f,  0x1.acbcdcp-5f,  0x1.1db91p-4f,    0x1.64fd6ap-4f,   // 272
    0x1.ac25eep-4f,  0x1.f32d0ep-4f,  0x1.1d06ep-3f,    0x1.4060cp-3f,    // 276
    0x1.63a1a4p-3f,  0x1.86c6cep-3f,  0x1.a9cd7ep-3f,   0x1.ccb338p-3f,   // 280
    0x1.ef74c6p-3f,  0x1.0907dap-2f,  0x1.1a40a4p-2f,   0x1.2b636ep-2f,   // 284
    0x1.3c6efcp-2f,  0x1.4d61cp-2f,   0x1.5e3a84p-2f,   0x1.6ef7f8p-2f,   // 288
    0x1.7f98ecp-2f,  0x1.901bdap-2f,  0x1.a07f94p-2f,   0x1.b0c2d2p-2f,   // 292
    0x1.c0e454p-2f,  0x1.d0e2eep-2f,  0x1.e0bd2ep-2f,   0x1.f071fp-2f,    // 296
    0x1.fffffap-2f,  0x1.07b30cp-1f,  0x1.0f519ap-1f,   0x1.16dafp-1f,    // 300
    0x1.1e4e88p-1f,  0x1.25abccp-1f,  0x1.2cf22ap-1f,   0x1.34211ep-1f,   // 304
    0x1.3b37fcp-1f,  0x1.423648p-1f,  0x1.491b72p-1f,   0x1.4fe6f2p-1f,   // 308
    0x1.56984ep-1f,  0x1.5d2ee4p-1f,  0x1.63aa42p-1f,   0x1.6a09e2p-1f,   // 312
    0x1.704d54p-1f,  0x1.767402p-1f,  0x1.7c7d7cp-1f,   0x1.82694ap-1f,   // 316
    0x1.8836f6p-1f,  0x1.8de618p-1f,  0x1.937628p-1f,   0x1.98e6c2p-1f,   // 320
    0x1.9e3778p-1f,  0x1.a367e2p-1f,  0x1.a877ap-1f,    0x1.ad663cp-1f,   // 324
    0x1.b2335cp-1f,  0x1.b6deap-1f,   0x1.bb67acp-1f,   0x1.bfce2ap-1f,   // 328
    0x1.c411b6p-1f,  0x1.c83202p-1f,  0x1.cc2ebap-1f,   0x1.d0079p-1f,    // 332
    0x1.d3bc3ep-1f,  0x1.d74c6ap-1f,  0x1.dab7d8p-1f,   0x1.ddfe4p-1f,    // 336
    0x1.e11f62p-1f,  0x1.e41b04p-1f,  0x1.e6f0e2p-1f,   0x1.e9a0c6p-1f,   // 340
    0x1.ec2a7cp-1f,  0x1.ee8dd6p-1f,  0x1.f0ca9cp-1f,   0x1.f2e0a2p-1f,   // 344
    0x1.f4cfc2p-1f,  0x1.f697d6p-1f,  0x1.f838bap-1f,   0x1.f9b24ap-1f,   // 348
    0x1.fb046ap-1f,  0x1.fc2f02p-1f,  0x1.fd31f8p-1f,   0x1.fe0d3cp-1f,   // 352
    0x1.fec0b8p-1f,  0x1.ff4c5ep-1f,  0x1.ffb028p-1f,   0x1.ffec0ap-1f,   // 356
};

}  // namespace TrigonTable
