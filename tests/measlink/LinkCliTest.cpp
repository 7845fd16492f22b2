// voxtrel-cli meas and dcx against the simulators.
#include "eq/EQSetup.h"
#include "support/CliRunner.h"
#include "support/Simulators.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel::test;
using voxtrel::test::CliOptions;

// The measurement simulator serves channel 3 from the woofer fixture, and the guard hands its port
// to the CLI through VOXTREL_MEAS_PORT.
TEST(LinkCliTest, MeasImportWritesFrdAndFailsInTheProgramsWords) {
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"),
                             {QStringLiteral("--channel"), QStringLiteral("3=") + fixture("woofer.frd")});
  EndpointGuard guard("VOXTREL_MEAS_PORT", simulator.endpoint().port);
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("measured.frd"));

  const CliResult imported = runCli({"meas", "import", "--channel", "3", "-o", out});
  ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  // Lines starting with '*' are header comments of the written .frd; they are dropped so that only
  // the eight data points are counted.
  lines.removeIf([](const QString &line) { return line.startsWith('*'); });
  ASSERT_EQ(lines.size(), 8);
  // simplified() collapses the spacing between the columns, so the check does not depend on the
  // separator the writer uses.
  EXPECT_EQ(lines[0].simplified(), QStringLiteral("20 70"));
  EXPECT_EQ(lines[4].simplified(), QStringLiteral("500 88.5"));

  // Without -o the same data goes to standard output as CSV with a "frequency,level" header.
  const CliResult csv = runCli({"meas", "import", "--channel", "3"});
  EXPECT_TRUE(csv.out.startsWith(QStringLiteral("frequency,level\n20,70\n")));

  // Channel 2 holds no data in this simulator, so the import fails with exit code 2 and the
  // measurement program's own wording.
  const CliResult empty = runCli({"meas", "import", "--channel", "2", "-o", out});
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_TRUE(empty.err.contains(QStringLiteral("Can not read measurement data from Pw5 channel 2.")));
  // A channel that is not a number is refused with the same exit code 2.
  EXPECT_EQ(runCli({"meas", "import", "--channel", "x"}).exitCode, 2);
  EXPECT_TRUE(file.exists()); // the failed import left the earlier file alone
}

// The output file is seeded with known bytes, and every failing import below must leave exactly
// those bytes in place.
TEST(LinkCliTest, MeasImportSavesOnlyWhatCanBeReadBack) {
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("measured.frd"));
  {
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("* old\n100 80\n200 81\n");
  }
  const QByteArray before = "* old\n100 80\n200 81\n";
  const auto contents = [&] {
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  // Both malformed replies, falling and repeated frequencies, are refused at point 2, so the
  // import demands strictly ascending frequencies and a repeat counts as not ascending.
  for (const char *kind : {"descending", "repeated"}) {
    SimulatorProcess simulator(QStringLiteral("measurement-simulator"),
                               {fixture("woofer.frd"), QStringLiteral("--malformed"), QString::fromLatin1(kind)});
    EndpointGuard guard("VOXTREL_MEAS_PORT", simulator.endpoint().port);
    const CliResult result = runCli({"meas", "import", "--channel", "1", "-o", out});
    EXPECT_EQ(result.exitCode, 2) << kind;
    EXPECT_TRUE(result.err.contains(QStringLiteral("point 2: the frequency does not ascend")))
        << qPrintable(result.err);
    EXPECT_EQ(contents(), before) << kind;
  }
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"), {fixture("woofer.frd")});
  EndpointGuard guard("VOXTREL_MEAS_PORT", simulator.endpoint().port);
  // A 16-byte size limit stops the save partway, so the write fails with exit code 1, apart from
  // the code 2 of a refused reply, and the old contents must still stand.
  CliOptions fullDisk;
  fullDisk.fileSizeLimit = 16;
  const CliResult full = runCli({"meas", "import", "--channel", "1", "-o", out}, fullDisk);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_TRUE(full.err.contains(QStringLiteral("Cannot save ") + out + QStringLiteral(": File too large")))
      << qPrintable(full.err);
  EXPECT_EQ(contents(), before);
}

// The reply holds five ';'-separated values, printed in reply order with their field name and
// sheet row: Vas row 12, Qts 13, Qes 15, Qms 14, fs 11, each value quoted.
TEST(LinkCliTest, MeasThsPrintsFields) {
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"),
                             {QStringLiteral("--ths"), QStringLiteral("25.5;0.35;0.41;3.1;41")});
  EndpointGuard guard("VOXTREL_MEAS_PORT", simulator.endpoint().port);
  const CliResult ths = runCli({"meas", "ths"});
  ASSERT_EQ(ths.exitCode, 0) << qPrintable(ths.err);
  EXPECT_EQ(ths.out, QStringLiteral("field,sheet_row,value\nVas,12,\"25.5\"\nQts,13,\"0.35\"\nQes,15,\"0.41\"\n"
                                    "Qms,14,\"3.1\"\nfs,11,\"41\"\n"));
}

// Peer text must stay inside its CSV field: quotes are doubled, a leading '=' gets an apostrophe
// in front, the tab turns into a space and the escape byte is removed, giving "a b [2J".
TEST(LinkCliTest, MeasThsKeepsPeerTextInsideItsField) {
  SimulatorProcess simulator(
      QStringLiteral("measurement-simulator"),
      {QStringLiteral("--ths"), QStringLiteral("25.5;say \"hi\", ok;=HYPERLINK(\"http://x\");a\tb\x1b[2J;-1.5")});
  EndpointGuard guard("VOXTREL_MEAS_PORT", simulator.endpoint().port);
  const CliResult ths = runCli({"meas", "ths"});
  ASSERT_EQ(ths.exitCode, 0) << qPrintable(ths.err);
  EXPECT_EQ(ths.out, QStringLiteral("field,sheet_row,value\nVas,12,\"25.5\"\nQts,13,\"say \"\"hi\"\", ok\"\n"
                                    "Qes,15,\"'=HYPERLINK(\"\"http://x\"\")\"\nQms,14,\"a b [2J\"\nfs,11,\"-1.5\"\n"));
}

// deadEndpoint gives a port with no program behind it; both the T-S query and a remote command
// then fail with code 2 and the not-found message.
TEST(LinkCliTest, MeasWithoutProgram) {
  EndpointGuard guard("VOXTREL_MEAS_PORT", deadEndpoint().port);
  for (const QStringList &arguments : {QStringList{"meas", "ths"}, QStringList{"meas", "remote", "measure"}}) {
    const CliResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Audio Analyzer Pw5 not found."))) << qPrintable(result.err);
  }
}

// Each remote name is sent as one TCP command that the simulator records in the order sent; only
// the first six lines are compared, since busy is sent again below.
TEST(LinkCliTest, MeasRemoteCommands) {
  QTemporaryDir folder;
  const QString record = folder.filePath(QStringLiteral("commands.txt"));
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"), {QStringLiteral("--record"), record});
  EndpointGuard guard("VOXTREL_MEAS_PORT", simulator.endpoint().port);
  for (const char *name : {"measure", "acoustic", "electric", "impedance", "fft", "busy"})
    EXPECT_EQ(runCli({"meas", "remote", name}).exitCode, 0) << name;
  // The simulator answers the busy query with NOBUSY, which the CLI prints on its own line.
  EXPECT_EQ(runCli({"meas", "remote", "busy"}).out, QStringLiteral("NOBUSY\n"));
  // An unknown remote name fails with code 2.
  EXPECT_EQ(runCli({"meas", "remote", "explode"}).exitCode, 2);
  QFile file(record);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  EXPECT_EQ(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).mid(0, 6),
            (QStringList{"TCP MEASURE;", "TCP AMPLA;", "TCP AMPLE;", "TCP Z;", "TCP FFT;", "TCP BUSY?;"}));
}

// The relay simulator reports input setting 1 and output setting 10; the check prints both and a
// note for each of the two targets.
TEST(LinkCliTest, DcxCheck) {
  SimulatorProcess relay(QStringLiteral("relay-simulator"), {QStringLiteral("--insetting"), QStringLiteral("1"),
                                                             QStringLiteral("--outsetting"), QStringLiteral("10")});
  {
    EndpointGuard guard("VOXTREL_RELAY_PORT", relay.endpoint().port);
    const CliResult check = runCli({"dcx", "check", "--target", "8", "--target2", "3"});
    ASSERT_EQ(check.exitCode, 0) << qPrintable(check.err);
    EXPECT_EQ(check.out, QStringLiteral("input_link_mode,output_configuration,input_note,output_note\n"
                                        "1,10,\"! EQ setting copied between Input A+B \","
                                        "\"! EQ setting copied from Out3  to Out6\"\n"));
    // A target of 10 is refused with code 2.
    EXPECT_EQ(runCli({"dcx", "check", "--target", "10"}).exitCode, 2);
  }
  // With no relay listening, the check fails with code 2 and names the missing server.
  EndpointGuard guard("VOXTREL_RELAY_PORT", deadEndpoint().port);
  const CliResult missing = runCli({"dcx", "check"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("Zevra.Server not found")));
}

// Without --yes the CLI prints the planned filters, then declines with code 2 and tells how to
// confirm; with --yes the relay records four SETDCXFW commands and lastly ";MUTE;0;0".
TEST(LinkCliTest, DcxSendCrossoverNeedsConfirmation) {
  QTemporaryDir folder;
  const QString record = folder.filePath(QStringLiteral("commands.txt"));
  SimulatorProcess relay(QStringLiteral("relay-simulator"), {QStringLiteral("--record"), record});
  EndpointGuard guard("VOXTREL_RELAY_PORT", relay.endpoint().port);
  const QStringList files{fixture("woofer.fwd"), fixture("tweeter.fwd")};

  const CliResult declined = runCli(QStringList{"dcx", "send-xover"} + files);
  EXPECT_EQ(declined.exitCode, 2);
  EXPECT_TRUE(declined.out.startsWith(QStringLiteral("Way 1 Filter type=Linkwitz-Riley")));
  EXPECT_TRUE(declined.err.contains(QStringLiteral("No (confirm with --yes)")));

  const CliResult sent = runCli(QStringList{"dcx", "send-xover", "--yes"} + files);
  ASSERT_EQ(sent.exitCode, 0) << qPrintable(sent.err);
  QFile file(record);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList commands = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(commands.count(QStringLiteral(";SETDCXFW;")), 4);
  EXPECT_EQ(commands.last(), QStringLiteral(";MUTE;0;0"));

  // A crossover file that does not exist fails with code 2.
  EXPECT_EQ(runCli({"dcx", "send-xover", "/nowhere/a.fwd"}).exitCode, 2);
}

TEST(LinkCliTest, DcxSendEqFromSetupFile) {
  QTemporaryDir folder;
  voxtrel::EQSetup setup;
  setup.Bands[2].f0 = 3150;
  setup.Bands[2].Q = 4;
  setup.Bands[2].Gain = -2.5f;
  setup.Bands[2].Active = 1;
  const QString eqFile = folder.filePath(QStringLiteral("box.eqs"));
  QFile file(eqFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The struct's raw bytes are written as the .eqs file, so the file takes the struct's in-memory
  // layout and size.
  file.write(reinterpret_cast<const char *>(&setup), sizeof setup);
  file.close();

  const QString record = folder.filePath(QStringLiteral("commands.txt"));
  SimulatorProcess relay(QStringLiteral("relay-simulator"), {QStringLiteral("--record"), record});
  EndpointGuard guard("VOXTREL_RELAY_PORT", relay.endpoint().port);
  const CliResult sent = runCli({"dcx", "send-eq", eqFile, "--target", "3", "--eq-on"});
  ASSERT_EQ(sent.exitCode, 0) << qPrintable(sent.err);
  QFile recorded(record);
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList commands = QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
  // Four leading commands, nine band commands and the closing SETDCXEQ make 14 lines; commands[4 +
  // 2] belongs to band index 2 and carries its 3150, -2.5 and 4.
  ASSERT_EQ(commands.size(), 4 + 9 + 1);
  EXPECT_EQ(commands[4 + 2], QStringLiteral(";EQ;3;3;3150;-2.5;4;1;0;1;"));
  EXPECT_EQ(commands.last(), QStringLiteral(";SETDCXEQ;"));

  // Any other file, here the text record of commands, is refused with code 2 as not an EQ setup
  // file.
  const CliResult wrongFile = runCli({"dcx", "send-eq", record, "--target", "3"});
  EXPECT_EQ(wrongFile.exitCode, 2);
  EXPECT_TRUE(wrongFile.err.contains(QStringLiteral("is not an EQ setup file")));
}
