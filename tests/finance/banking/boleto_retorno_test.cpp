// The bank return window: each bank's hand-made return file read with its occurrences, broken
// files refused naming their line, the header checks and the account found, the liquidations
// listed and settled with their statement lines, every other occurrence reported, and a record
// settled once however often its file is read.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/banking/umov_boleto_retorno.h"
#include "finance/banking/umov_boleto_retorno_leitura.h"
#include "finance/boletos/gbCobranca.h"
#include "finance/payables/fixture_pagar.h"
#include "janela_retorno_teste.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/formato.h"
#include "support/cnab/programas_cnab.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

#include <sys/resource.h>

namespace zx::test {
namespace {

using bancario::ArquivoRetorno;
using bancario::RegistroRetorno;

// The same name serves as the key the user's rights are set under and as the name the screen is
// created by in the rights test, so both uses must change together.
const QString kTelaRetorno = QStringLiteral("frmmov_boleto_retorno");

// ZX_RETORNOS_CNAB has to be a string literal given by the build, since it is joined to "/" at
// compile time. The name is appended as it stands, with no check that the file exists; a wrong
// name shows only when the reader opens it.
QString arquivoFixture(const QString& nome) {
    return QStringLiteral(ZX_RETORNOS_CNAB "/") + nome;
}

// One bank's file as the tests read it.
struct BancoFixture {
    // The texts are kept as char pointers so that the table stays a plain aggregate. File names,
    // bank codes and account numbers are read back as Latin-1, while the names and report lines
    // compared with the screen are read as UTF-8.
    const char* arquivo;
    const char* banco;
    const char* nome_banco;  // "Banco ==>"
    // what the account's row needs to be found
    const char* agencia;
    // Kept as text because the leading zeros of bank 085 ("01234", "012345") are part of what goes
    // into the account's row.
    const char* conta;
    // Non-zero for bank 104 alone, whose header check in ChecagensDoCabecalhoEDaConta complains of
    // the convênio number and not of the agency or account.
    int convenio;
    bool cnab400;
    // the bank's charges of boletos 101 and 102 (CNAB 240: the fee in T and the others in U),
    // and the other credits of 102
    double despesas1, despesas2, outros2;
    const char* nao_encontrado;  // the line of boleto 999 in its report
};

// The order is relied on: later tests pick a bank by its index, 2 for 104, 3 for 237 and 4 for
// 341. A new bank belongs at the end, or those indexes and the ones in the liquidacao cases have
// to move with it.
const BancoFixture kBancosRetorno[] = {
    {"retorno001.ret", "001", "001 - BANCO DO BRASIL", "1234", "12345", 0, false, 1.07, 1.31, 0.15,
     "Linha 15 - NF9-9  R$  50,00"},
    {"retorno085.ret", "085", "085 - CECRED", "01234", "012345", 0, false, 1.07, 1.31, 0.15,
     "Linha 15 -   PAGADOR DESCONHECIDO"},
    {"retorno104.ret", "104", "104 - CAIXA", "1234", "99887", 654321, false, 1.07, 1.31, 0.15,
     "Linha 15 - NF9-9  PAGADOR DESCONHECIDO"},
    {"retorno237.ret", "237", "237 - BRADESCO", "1234", "12345", 0, true, 2.5, 1, 0, "Linha 8 - NF9-9  "},
    {"retorno341.ret", "341", "341 - BANCO ITAU", "1234", "12345", 0, true, 2.5, 1, 0,
     "Linha 8 - NF9-9  PAGADOR DESCONHECIDO"},
};

// The process's peak resident memory so far.
long memoria_maxima_kb() {
    // On Linux ru_maxrss is in kilobytes and is a high-water mark for the process: it never falls
    // when memory is released. A difference of two readings therefore measures how far the peak
    // was pushed up, not what is held at that moment.
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Goes through the reader under test and not a plain text read, so a fixture the reader refuses
// throws ErroBoleto out of the test that asked for it.
QStringList leLinhas(const QString& nome) {
    return linhas_arquivo_banco(arquivoFixture(nome));
}

TEST(LeituraRetornoBoleto, CadaBancoLeTodosOsRegistrosComSuasOcorrencias) {
    for (const BancoFixture& b : kBancosRetorno) {
        SCOPED_TRACE(b.arquivo);
        const QStringList linhas = leLinhas(QString::fromLatin1(b.arquivo));
        // The bank is recognised from the first line alone, and value(0) yields an empty string
        // for an empty list, so a fixture that came back with no lines fails here with a message
        // instead of an index out of range.
        ASSERT_EQ(bancario::banco_arquivo_retorno(linhas.value(0)), QString::fromLatin1(b.banco));
        ArquivoRetorno a;
        ASSERT_EQ(bancario::le_registros_retorno(QString::fromLatin1(b.banco), linhas, a), QString());
        // Fatal on purpose: the checks below index records 0, 1 and 3 directly and would read past
        // the end of a shorter list.
        ASSERT_EQ(a.registros.size(), 8u);
        QList<qint64> boletos;
        QStringList ocorrencias;
        QList<bool> liquidacoes;
        for (const RegistroRetorno& r : a.registros) {
            boletos << r.numero_boleto;
            ocorrencias << r.ocorrencia;
            liquidacoes << r.liquidacao();
        }
        // The shared scenario of the five files, in file order. 101 and 102 are payments of open
        // titles, 103 to 106 carry other occurrences, 999 belongs to no title and 107 to a title
        // already settled; the window tests build their database rows around these numbers.
        EXPECT_EQ(boletos, (QList<qint64>{101, 102, 103, 104, 105, 106, 999, 107}));
        EXPECT_EQ(ocorrencias, (QStringList{"06", "06", "02", "03", "09", "28", "06", "06"}));
        // In these files a liquidation is exactly a record of occurrence 06, so 999 and 107 count
        // as liquidations here. That the first has no title and the second is settled is for the
        // window to find out, not for the reader.
        EXPECT_EQ(liquidacoes, (QList<bool>{true, true, false, false, false, false, true, true}));
        const RegistroRetorno& pago = a.registros[0];
        EXPECT_DOUBLE_EQ(pago.valor_pago, 100.0);
        EXPECT_NEAR(pago.despesas, b.despesas1, 0.001);
        EXPECT_EQ(pago.data_pagamento, QDate(2025, 3, 10));
        // The bank 085 file yields no document number, which is also why its report line for
        // boleto 999 has an empty place where the other banks show NF9-9.
        EXPECT_EQ(pago.documento, QString::fromLatin1(b.banco) == QLatin1String("085") ? QString() : QStringLiteral("NF1-1"));
        // CNAB 240 keeps the line of segment T, CNAB 400 the record's own line.
        EXPECT_EQ(pago.linha, b.cnab400 ? 2 : 3);
        // Each amount in its own field: the other credits are not the payer's interest.
        EXPECT_DOUBLE_EQ(a.registros[1].juros, 3.0);
        EXPECT_NEAR(a.registros[1].despesas, b.despesas2, 0.001);
        EXPECT_NEAR(a.registros[1].outros_creditos, b.outros2, 0.001);
        // The paid amount includes the interest: 100.00 of the title plus the 3.00 checked above.
        // The bank's other credits (0.15 in the CNAB 240 files) stay outside it.
        EXPECT_DOUBLE_EQ(a.registros[1].valor_pago, 103.0);
        // Boleto 104, occurrence 03: a refused entry has to carry a reason, because the window
        // reports it to the clerk and does not list it for settlement.
        EXPECT_TRUE(a.registros[3].tipo == toRetornoRegistroRecusado);
        EXPECT_FALSE(a.registros[3].motivo.isEmpty());
    }
}

// The hand-made files are the bank's own: the independent reader takes each whole.
TEST(LeituraRetornoBoleto, ArquivosDeTesteAceitosPeloLeitorIndependente) {
    for (const BancoFixture& b : kBancosRetorno) {
        const QString banco = QString::fromLatin1(b.banco);
        // The independent reader has to be told the layout, and it follows from the bank: 001, 085
        // and 104 are read in CNAB 240, the other two of the table in CNAB 400. A bank added to
        // the table in CNAB 240 needs its code here too.
        const bool cnab240 = banco == QLatin1String("001") || banco == QLatin1String("085") || banco == QLatin1String("104");
        for (const QString& arquivo : {QString::fromLatin1(b.arquivo), QStringLiteral("liquidacao%1.ret").arg(banco)}) {
            SCOPED_TRACE(arquivo.toStdString());
            // The reader runs as a separate Python program, so agreement with it does not depend
            // on the C++ code being tested. An exit code of 0 means it accepted the file; its
            // error output is shown otherwise.
            const SaidaPrograma lido = roda_python(
                "tests/support/cnab/leitor_cnab.py",
                {QStringLiteral("--banco"), banco, QStringLiteral("--layout"), cnab240 ? QStringLiteral("240") : QStringLiteral("400"),
                 QStringLiteral("--arquivo"), QStringLiteral("retorno"), arquivoFixture(arquivo)});
            EXPECT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        }
    }
}

TEST(LeituraRetornoBoleto, MotivoDaRecusaNoTextoDoBanco) {
    const QStringList linhas = leLinhas(QStringLiteral("retorno237.ret"));
    ArquivoRetorno a;
    ASSERT_EQ(bancario::le_registros_retorno(QStringLiteral("237"), linhas, a), QString());
    // Record 3 is boleto 104, the rejected entry. The reason comes out as code and text together,
    // and the occurrence likewise, since these strings are what the clerk gets to read.
    EXPECT_EQ(a.registros[3].motivo, QStringLiteral("48 - CEP irregular"));
    EXPECT_EQ(a.registros[3].texto_ocorrencia, QStringLiteral("03-Entrada Rejeitada"));
}

// Bank 237 reports its collection fee at 176-188 and other charges at 189-201: the charges are
// both, and a letter in either refuses the file at its line.
TEST(LeituraRetornoBoleto, Banco237DespesasSaoATarifaMaisOutrasDespesas) {
    struct Caso {
        const char* nome;
        const char* tarifa;  // 176-188
        const char* outras;  // 189-201
        double despesas;
        const char* erro;
    };
    // The fields have 13 digits with two implied decimals and no separator: "0000000000175" is
    // 1.75 and "0000000000080" is 0.80, which together give the 2.55 expected of the case with
    // both. The two single cases catch a reader that takes just one of the fields.
    const Caso casos[] = {
        {"fee only", "0000000000250", "0000000000000", 2.5, nullptr},
        {"other charges only", "0000000000000", "0000000000120", 1.2, nullptr},
        {"both", "0000000000175", "0000000000080", 2.55, nullptr},
        {"letter in the fee", "00000000002X0", "0000000000000", 0, "posições 176 a 188"},
        {"letter in the other charges", "0000000000000", "00000000001X0", 0, "posições 189 a 201"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas = leLinhas(QStringLiteral("retorno237.ret"));
        linhas[1].replace(175, 13, QString::fromLatin1(c.tarifa)).replace(188, 13, QString::fromLatin1(c.outras));
        ArquivoRetorno a;
        const QString erro = bancario::le_registros_retorno(QStringLiteral("237"), linhas, a);
        // A null erro marks a case that must be read. For a refusal the records are not looked at,
        // as there is no first record to index.
        if (c.erro) {
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Arquivo de Retorno Inválido na Linha 2: "))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
            continue;
        }
        ASSERT_EQ(erro, QString());
        EXPECT_NEAR(a.registros[0].despesas, c.despesas, 0.001);
        // The charges are changed and the paid amount is not, so it must still be 100.00: the
        // charges are reported beside the payment and not taken out of it.
        EXPECT_DOUBLE_EQ(a.registros[0].valor_pago, 100.0);
    }
}

TEST(LeituraRetornoBoleto, ArquivoQuebradoRecusadoNaSuaLinha) {
    // Each change of a good file, and the line the refusal must name.
    struct Caso {
        const char* arquivo;
        const char* banco;
        // Receives the lines of a fresh copy of the fixture and changes them in place, so the
        // cases do not affect each other and can be listed in any order.
        std::function<void(QStringList&)> quebra;
        int linha;
        const char* trecho;
    };
    const Caso casos[] = {
        {"retorno237.ret", "237", [](QStringList& l) { l[6].chop(1); }, 7, "399 caracteres"},
        {"retorno237.ret", "237", [](QStringList& l) { l[1].replace(253, 3, QStringLiteral("1A0")); }, 2, "não é numérico"},
        {"retorno001.ret", "001", [](QStringList& l) { l[3].replace(77, 3, QStringLiteral("X10")); }, 4, "não é numérico"},
        {"retorno001.ret", "001", [](QStringList& l) { l.removeAt(4); }, 5, "segmento U sem o segmento T"},
        {"retorno001.ret", "001", [](QStringList& l) { l.removeAt(3); }, 4, "não é seguido do seu segmento U"},
        {"retorno341.ret", "341", [](QStringList& l) { l[2].replace(108, 2, QStringLiteral("7X")); }, 3, "dois dígitos"},
        {"retorno104.ret", "104", [](QStringList& l) { l[2].replace(15, 2, QStringLiteral("7X")); }, 3, "dois dígitos"},
        {"retorno341.ret", "341", [](QStringList& l) { l.removeLast(); }, 9, "trailer"},
        {"retorno085.ret", "085", [](QStringList& l) { l.removeLast(); }, 19, "trailer"},
        {"retorno237.ret", "237", [](QStringList& l) { l[1].replace(110, 6, QStringLiteral("321325")); }, 2, "data"},
        // Every detail of a kind the window does not read: never a file of no payments.
        {"retorno341.ret", "341",
         [](QStringList& l) {
             for (int i = 1; i + 1 < l.size(); ++i) {
                 l[i][0] = QLatin1Char('7');
             }
         },
         2, "nenhum registro do arquivo foi lido"},
        // A header and a trailer alone: no title, refused, never "read, no payments".
        {"retorno341.ret", "341", [](QStringList& l) { l = QStringList{l.first(), l.last()}; }, 2, "nenhum título"},
        {"retorno001.ret", "001", [](QStringList& l) { l = QStringList{l[0], l[1], l[l.size() - 2], l.last()}; }, 4,
         "nenhum título"},
        {"retorno104.ret", "104",
         [](QStringList& l) {
             // Walks from the end so that removeAt does not shift the lines still to be visited.
             // Index 7 is the record type and index 13 the segment letter: each U is dropped and
             // each remaining detail becomes a Y, leaving batches whose details are all of a
             // segment the window does not read.
             for (int i = static_cast<int>(l.size()) - 1; i >= 0; --i) {
                 if (l[i].at(7) == QLatin1Char('3') && l[i].at(13) == QLatin1Char('U')) {
                     l.removeAt(i);
                 } else if (l[i].at(7) == QLatin1Char('3')) {
                     l[i][13] = QLatin1Char('Y');
                 }
             }
         },
         3, "nenhum registro do arquivo foi lido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " line " + std::to_string(c.linha));
        QStringList linhas = leLinhas(QString::fromLatin1(c.arquivo));
        c.quebra(linhas);
        ArquivoRetorno a;
        const QString erro = bancario::le_registros_retorno(QString::fromLatin1(c.banco), linhas, a);
        // The prefix with the line number is checked apart from the cause, so a refusal for the
        // right reason at the wrong line fails too.
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Arquivo de Retorno Inválido na Linha %1: ").arg(c.linha))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_TRUE(a.registros.empty());
    }
}

// A bank's file is read with its size known first, and a control character inside a field (a
// NUL a broken transfer left) refuses it naming the line, before any title is looked at.
TEST(LeituraRetornoBoleto, ArquivoComCaractereDeControleOuGrandeDemaisRecusadoSemLer) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QStringList linhas = leLinhas(QStringLiteral("retorno237.ret"));
    linhas[2][40] = QChar(0);
    const QString nulo = pasta.filePath(QStringLiteral("nulo.ret"));
    {
        // The inner block closes the file before it is read back; QFile writes through a buffer,
        // and reading while it is still open could find a shorter file.
        QFile f(nulo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
    }
    try {
        linhas_arquivo_banco(nulo);
        // Reached when nothing was thrown. Without this line a reader that accepted the file would
        // let the test pass, since the expectations sit in the catch.
        ADD_FAILURE() << "a NUL inside a field was taken";
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("na linha 3, posição 41"))) << e.what();
    }
    const QString grande = pasta.filePath(QStringLiteral("grande.ret"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // One byte past the limit, the smallest size that must be refused. Setting the length spares
    // the test from writing 128 MB, and the content does not matter because the size is checked
    // before the reading.
    ASSERT_TRUE(QFile::resize(grande, kTamanhoMaximoArquivoBanco + 1));
    try {
        linhas_arquivo_banco(grande);
        ADD_FAILURE() << "a file past the limit was read";
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("acima do limite de 134.217.728 bytes (128 MB)"))) << e.what();
    }
    // Past the size of a small file, lines that cannot be a bank's records are refused where
    // they are found: a first line of another width, a line of no end.
    const auto grava = [&pasta](const char* nome, const QByteArray& inicio, qint64 tamanho) {
        // Writes the given beginning and then sets the length; Qt fills the bytes added with
        // zeros. The file is closed first because the resize goes through its path. It cannot use
        // ASSERT, which returns void, as it has to return the path.
        const QString caminho = pasta.filePath(QLatin1String(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inicio);
        f.close();
        EXPECT_TRUE(QFile::resize(caminho, tamanho));
        return caminho;
    };
    // The first case goes one byte past the size of a small file with a first line of 100
    // positions, a width neither layout has. The second is 3 MB without a line end, which must be
    // given up once a line passes 1024 positions and not gathered whole in memory.
    const struct {
        const char* nome;
        QByteArray inicio;
        qint64 tamanho;
        const char* motivo;
    } hostis[] = {
        {"largura.ret", QByteArray(100, 'A') + "\r\n", kTamanhoArquivoBancoPequeno + 1,
         "cuja primeira linha tem 100 posições: um arquivo do banco tem registros de 240 ou de 400 posições"},
        {"sem_fim.ret", QByteArray(3 * 1024 * 1024, 'A'), 3 * 1024 * 1024, "a linha 1 tem mais de 1024 posições"},
    };
    // Each motivo must name what was found, the width or the line, so that the clerk learns why
    // the file was refused and not merely that it was.
    for (const auto& h : hostis) {
        SCOPED_TRACE(h.nome);
        try {
            linhas_arquivo_banco(grava(h.nome, h.inicio, h.tamanho));
            ADD_FAILURE() << "taken";
        } catch (const ErroBoleto& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(h.motivo))) << e.what();
        }
    }
}

// The lines come back as the bank wrote them in Windows-1252 (the bytes 0x80 to 0x9F included,
// an undefined one kept as its control character's number), a line begun in one block of the
// reading and ended in the next whole, and a control character refused at its line and position
// wherever the block ends: on a line split across blocks too.
TEST(LeituraRetornoBoleto, LinhasLidasComoOBancoAsEscreveuAtravesDosBlocos) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The bytes 0x80, 0x93, 0x94 and 0x9F differ between Windows-1252 and Latin-1, so a Latin-1
    // reading would fail the comparison below. 0x81 has no character in Windows-1252 and comes
    // back as U+0081. The tab is a control character that is accepted inside a line, unlike NUL.
    const QByteArray especiais = QByteArray("CA\x80O \x93X\x94 a\xe7\xfa\x81 \x9f\t") + "fim";
    const QString texto_especiais = QStringLiteral("CA\u20ACO \u201CX\u201D a\u00E7\u00FA\u0081 \u0178\tfim");
    // The test depends on a block of the reader ending at this offset. If the reader's block size
    // changes, this has to follow, or the line meant to be split no longer is and the test passes
    // without testing it.
    constexpr qsizetype kBloco = 1024 * 1024;
    // Lines of 400 positions and CR LF up to the block's end, the next one split by it.
    const QByteArray linha(400, 'A');
    QByteArray inicio = especiais + "\r\n";
    // Adds lines of 402 bytes (400 and CR LF) while a whole one still fits. The first line takes
    // 21 bytes, so 2608 of them follow and 139 bytes are left before the block's end, fewer than
    // the 300 of the next line.
    while (inicio.size() + 402 <= kBloco)
        inicio += linha + "\r\n";
    // 2609 whole lines come before the split one. That makes antes its index in the list returned,
    // and antes + 1 its line number in the file.
    const int antes = static_cast<int>(inicio.count('\n'));
    // Ten is added to the 139 bytes left, which gives 149: an index in the split line that already
    // lies in the second block.
    const qsizetype dentro = kBloco - inicio.size() + 10;  // the split line's bytes in the first block
    for (const bool nulo : {false, true}) {
        SCOPED_TRACE(nulo ? "NUL past the block's end" : "clean");
        QByteArray dividida = QByteArray(300, 'B');
        // Index 154 of the line, 15 bytes past the boundary. The refusal must still count the
        // position from the beginning of the line, not from the beginning of the block.
        if (nulo)
            dividida[dentro + 5] = '\0';
        const QString caminho = pasta.filePath(nulo ? QStringLiteral("nulo.ret") : QStringLiteral("limpo.ret"));
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // After the split line come a line ended by LF alone and a last one with no line end
            // but a DOS end mark. Both endings have to be taken, and the mark must neither add a
            // line nor stay in the last one.
            f.write(inicio + dividida + "\r\n" + especiais + "\n" + linha + "\x1A");
        }
        try {
            const QStringList lidas = linhas_arquivo_banco(caminho);
            // Runs in both rounds when nothing is thrown: in the round with the NUL, getting this
            // far is itself the failure.
            EXPECT_FALSE(nulo) << "a NUL on a line split across blocks was taken";
            // The whole lines before the split one, then the split line, the special one and the
            // last.
            ASSERT_EQ(lidas.size(), antes + 3);
            EXPECT_EQ(lidas.first(), texto_especiais);
            EXPECT_EQ(lidas[antes], QString(300, QLatin1Char('B')));
            EXPECT_EQ(lidas[antes + 1], texto_especiais);
            EXPECT_EQ(lidas.last(), QString(400, QLatin1Char('A')));  // the DOS end mark left out
        } catch (const ErroBoleto& e) {
            EXPECT_TRUE(nulo) << e.what();
            const QString esperado = QStringLiteral("na linha %1, posição %2").arg(antes + 1).arg(dentro + 6);
            EXPECT_TRUE(e.mensagem().contains(esperado)) << e.what() << " / " << esperado.toStdString();
        }
    }
}

// A large collecting company's day: a bank 001 CNAB 240 return of 200,000 detail records (the
// fixture's pairs of segments repeated, some 48 MB) is read whole, each pair one payment, and
// what the reading held stays within a few times the file's size.
TEST(LeituraRetornoBoleto, RetornoDeDuzentosMilRegistrosLidoInteiro) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QStringList modelo = leLinhas(QStringLiteral("retorno001.ret"));
    ASSERT_GE(modelo.size(), 6);
    // Leaves out the two headers at the start and the two trailers at the end. The fixture has 20
    // lines, so 16 remain, the T and U of its eight titles, and repeating them whole keeps each T
    // followed by its U.
    const QStringList pares = modelo.mid(2, modelo.size() - 4);  // the T and U segments
    const QString caminho = pasta.filePath(QStringLiteral("grande.ret"));
    int registros = 0;
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const auto escreve = [&f](const QString& l) { f.write(l.toLatin1() + "\r\n"); };
        escreve(modelo[0]);
        escreve(modelo[1]);
        // Counts detail lines, not titles. The details are added 16 at a time, so 12,500 rounds
        // give exactly 200,000; with a fixture of another size the count could go past it, which
        // is why the checks use registros and not the constant.
        while (registros < 200000) {
            for (const QString& l : pares) {
                escreve(l);
            }
            registros += static_cast<int>(pares.size());
        }
        // The trailers are copied unchanged, so whatever totals they carry are those of the small
        // fixture; the file is expected to be read all the same.
        escreve(modelo[modelo.size() - 2]);
        escreve(modelo.last());
    }
    const qint64 tamanho = QFileInfo(caminho).size();
    ASSERT_GT(tamanho, kTamanhoArquivoBancoPequeno);  // refused by the old bound
    // Taken after the file is written and just before it is read, so that the growth measured is
    // that of the reading and the parsing. Since the peak does not fall, a higher one reached by
    // an earlier test would hide part of it.
    const long antes = memoria_maxima_kb();
    const QStringList linhas = linhas_arquivo_banco(caminho);
    ASSERT_EQ(linhas.size(), registros + 4);
    ArquivoRetorno a;
    ASSERT_EQ(bancario::le_registros_retorno(QStringLiteral("001"), linhas, a), QString());
    EXPECT_EQ(static_cast<int>(a.registros.size()), registros / 2);
    EXPECT_EQ(a.registros.back().linha, registros + 1);
    const long depois = memoria_maxima_kb();
    // ru_maxrss counts kilobytes and the file size bytes, hence the factor 1024. At 242 bytes a
    // line the file has about 48.4 MB, so the peak may grow by some 290 MB: room for the lines
    // held in UTF-16 and the records, and not for several more copies.
    EXPECT_LT((depois - antes) * 1024, 6 * tamanho) << "peak grew by " << (depois - antes) << " KB";
}

TEST(LeituraRetornoBoleto, BancoReconhecidoPelaPrimeiraLinha) {
    const QStringList linhas = leLinhas(QStringLiteral("retorno341.ret"));
    EXPECT_EQ(bancario::banco_arquivo_retorno(linhas[0]), QStringLiteral("341"));
    const bancario::CabecalhoRetorno c = bancario::le_cabecalho_retorno(QStringLiteral("341"), linhas);
    EXPECT_EQ(c.agencia, QStringLiteral("1234"));
    EXPECT_EQ(c.conta, QStringLiteral("12345"));
    // Positions 77 to 79 hold the bank in CNAB 400. With blanks there the answer is an empty
    // string and not an exception, which is what lets the window compose its own message about the
    // bank.
    QString sem_banco = linhas[0];
    sem_banco.replace(76, 3, QStringLiteral("   "));
    EXPECT_EQ(bancario::banco_arquivo_retorno(sem_banco), QString());
}

// Adds the return window to the payables fixture: the database, the scripted messages and the
// checks of balances come from the base, the collecting account and its boletos from here. Account
// 2 of company 1 plays the bank's account throughout, so a test changes bank by updating that one
// row.
class BoletoRetornoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function only, so
        // without this check the rest would run with no database prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Has to come before a test creates a bank screen by its name, as
        // DireitosAoMostrarEEscFecha does through criaTela.
        registra_telas_banco();
        ASSERT_TRUE(pasta_.isValid());
    }

    // Account 2 made the bank's collecting account, and the titles of boletos 101, 102 and 107
    // (this one settled) printed on it.
    void contaEBoletos(const BancoFixture& b) {
        // The boletos are tied to account 2, so the account is set up first. The call may be
        // repeated for another bank, but the titles have to be deleted before that, as the loops
        // below do; otherwise the same parcels would be inserted again.
        contaCobranca(b);
        // The boleto number is 100 plus the parcel: 101 and 102 are open and 107 has balance 0.
        // The update selects by parcel alone, so it also touches a title of another number with
        // the same parcel; tests that need a further title insert it after this call.
        for (int parcela : {1, 2, 7}) {
            TituloTeste t;
            t.parcela = parcela;
            t.saldo = parcela == 7 ? 0 : -1;
            titulo(t);
            executa("UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = 2, NUMERO_DOCUMENTO_BOLETO = " +
                    std::to_string(100 + parcela) + " WHERE PARCELA = " + std::to_string(parcela));
        }
    }
    void contaCobranca(const BancoFixture& b) {
        // The bank goes in as a number, without quotes, so "001" is stored as 1, while agency and
        // account are quoted and keep their leading zeros. The check digits 5 and 6 are the same
        // for the five banks.
        executa("UPDATE CAD_CONTA SET BANCO = " + std::string(b.banco) + ", AGENCIA = '" + b.agencia +
                "', DIGITO_AGENCIA = 5, NUMERO_CONTA = '" + b.conta +
                "', DIGITO_NUMERO_CONTA = 6, NUMERO_CONVENIO_BOLETO = " + std::to_string(b.convenio) +
                " WHERE EMPRESA = 1 AND CADASTRO = 2");
    }

    static std::unique_ptr<bancario::Tfrmmov_boleto_retorno> abre() { return abreJanelaRetorno(); }
    static QStringList importa(bancario::Tfrmmov_boleto_retorno& j, const QString& arquivo) {
        return importaRetorno(j, arquivo);
    }
    // Gives back the messages that followed the settlement. The tests compare this list exactly,
    // with no confirmation question in it; a test that needs the question clicks the button
    // itself.
    static QStringList baixa(bancario::Tfrmmov_boleto_retorno& j) { return baixaRetorno(j); }

    // A copy of a fixture with `muda` applied to its lines.
    QString copia(const QString& nome, const std::function<void(QStringList&)>& muda) {
        // Writes the copy in Latin-1 with CR LF under the fixture's own name, so a second copy of
        // the same fixture replaces the first in pasta_. A test has to import one copy before
        // asking for the next.
        QStringList l = leLinhas(nome);
        muda(l);
        const QString destino = pasta_.filePath(nome);
        QFile f(destino);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& s : l) {
            f.write(s.toLatin1() + "\r\n");
        }
        return destino;
    }

    // One row per settlement, the columns joined by "|" in the order selected.
    // "1|100|0|0|2|1|2.35" is parcel 1 with 100 received, no interest, no discount, account 2,
    // cash form 1 and a fee of 2.35.
    QStringList baixas() {
        return linhas(QStringLiteral("SELECT PARCELA, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO, "
                                     "COALESCE(TARIFA_RECEBER, 0) FROM MOV_IT_CONTAS_RECEBER ORDER BY PARCELA, SEQ"));
    }

    // Belongs to the fixture object, which GoogleTest makes anew for each test, so the copies of
    // one test are gone before the next one runs.
    QTemporaryDir pasta_;
};

TEST_F(BoletoRetornoTest, CadaBancoListaAsLiquidacoesEBaixaUmaVez) {
    for (const BancoFixture& b : kBancosRetorno) {
        SCOPED_TRACE(b.arquivo);
        // The banks share one database. Titles, settlements, statement and balance start from
        // nothing for each of them, because the expectations below are exact totals and would
        // otherwise include the bank before.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        contaEBoletos(b);
        auto j = abre();
        const QStringList m = importa(*j, arquivoFixture(QString::fromLatin1(b.arquivo)));
        Driver d(j.get());
        EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblbanco"))->text(), QString::fromUtf8(b.nome_banco));
        EXPECT_EQ(d.texto(QStringLiteral("edtconta_baixa")), QStringLiteral("2"));
        // The eight titles divide as 2 listed (101 and 102), 4 other occurrences (103 to 106), 1
        // already settled (107) and 1 not found (999); the reports below account for the six not
        // listed.
        ASSERT_EQ(j->listados().size(), 2u) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(j->listados()[0].valor_pago, 100.0);
        // The payer's interest as the bank reports it: the charges are the bank's, not a cut of it.
        EXPECT_DOUBLE_EQ(j->listados()[1].juros, 3.0);
        EXPECT_NEAR(j->listados()[0].despesas, b.despesas1, 0.001);
        EXPECT_NEAR(j->listados()[1].outros_creditos, b.outros2, 0.001);
        // 100.00 and 103.00. The total is of what the payers paid, so the other credits of the
        // CNAB 240 files are left out of it.
        EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lbltotal"))->text(), QStringLiteral("203,00"));

        const QString outras = relatorioRetorno(m, QStringLiteral(
            "Atenção: Existem Ocorrências no Arquivo de Retorno da Remessa que não são Pagamentos Conforme Abaixo: "));
        EXPECT_EQ(outras.count(QStringLiteral("Linha ")), 4) << outras.toStdString();
        EXPECT_TRUE(outras.contains(QStringLiteral("Boleto Nº 104  -  03 - "))) << outras.toStdString();
        const QString ja = relatorioRetorno(m, QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que já foram Baixados"));
        EXPECT_TRUE(ja.contains(QStringLiteral("Boleto Nº 107  -  NF  1  Parc. 7   MARIA DAS DORES"))) << ja.toStdString();
        const QString nao = relatorioRetorno(m, QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que Não foram Encontrados"));
        EXPECT_TRUE(nao.contains(QString::fromUtf8(b.nao_encontrado))) << nao.toStdString();

        // For bank 237 the charges are 2.50 + 1.00 = 3.50 and the credit 203.00 - 3.50 = 199.50.
        // For the CNAB 240 banks they are 1.07 + 1.31 = 2.38 and 203.00 + 0.15 - 2.38 = 200.77:
        // other credits enter the amount credited and not the amount paid.
        EXPECT_EQ(baixa(*j), QStringList{QStringLiteral("Atenção: Títulos a Receber Baixados: 2\r\rValor Pago ==> 203,00\r"
                                                        "Despesas Bancárias ==> %1\rValor Creditado ==> %2")
                                             .arg(ui::formataNumero(b.despesas1 + b.despesas2, QStringLiteral(",0.00")),
                                                  ui::formataNumero(203 + b.outros2 - b.despesas1 - b.despesas2,
                                                                    QStringLiteral(",0.00")))});
        EXPECT_TRUE(j->listados().empty());
        // 100.00 paid is 100.00 received: the bank's charges go to its fee, and each title is
        // settled whole, the interest and the other credits received on top of the second.
        const QString tarifa1 = QString::number(b.despesas1);
        const QString tarifa2 = QString::number(b.despesas2);
        // Other credits are received with the title and recorded as interest: with 0.15 the row
        // has 103.15 received and 3.15 of interest, so that the title of 100.00 still closes at
        // exactly zero. Where the file has none these are 103 and 3.
        const QString recebido2 = QString::number(103 + b.outros2);
        EXPECT_EQ(baixas(), (QStringList{QStringLiteral("1|100|0|0|2|1|%1").arg(tarifa1),
                                         QStringLiteral("2|%1|%2|0|2|1|%3")
                                             .arg(recebido2, QString::number(3 + b.outros2), tarifa2)}));
        EXPECT_EQ(saldoTitulo({}), QStringLiteral("0|0|2025-03-10"));
        TituloTeste segundo;
        segundo.parcela = 2;
        EXPECT_EQ(saldoTitulo(segundo), QStringLiteral("0|0|2025-03-10"));
        QStringList extrato{QStringLiteral("100|0|Recto NOTA FISCAL")};
        // Two statement lines for each title, the full receipt as a credit and then the fee as a
        // debit. The account never gets a single net line, so the bank's charges can be told apart
        // in the statement.
        extrato << QStringLiteral("0|%1|Tarifa Bancaria Ref. Recto NOTA FISCAL").arg(tarifa1)
                << QStringLiteral("%1|0|Recto NOTA FISCAL").arg(recebido2)
                << QStringLiteral("0|%1|Tarifa Bancaria Ref. Recto NOTA FISCAL").arg(tarifa2);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(CREDITO, 0), COALESCE(DEBITO, 0), HISTORICO FROM CAD_IT_CONTA "
                                        "WHERE CONTA = 2 ORDER BY SEQ")),
                  extrato);
        EXPECT_NEAR(saldoConta(kBanco), 203.0 + b.outros2 - b.despesas1 - b.despesas2, 0.001);
        confereContas();

        // Read again: nothing listed, each payment already processed.
        const QStringList m2 = importa(*j, arquivoFixture(QString::fromLatin1(b.arquivo)));
        EXPECT_TRUE(j->listados().empty());
        const QString ja2 = relatorioRetorno(m2, QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que já foram Baixados"));
        EXPECT_TRUE(ja2.contains(QStringLiteral("Boleto Nº 101 já processado"))) << ja2.toStdString();
        EXPECT_TRUE(ja2.contains(QStringLiteral("Boleto Nº 102 já processado"))) << ja2.toStdString();
        EXPECT_EQ(baixas().size(), 2);
    }
}


// One settlement per bank and layout, each file written as the bank's manual gives its fields
// (Itaú's paid field is what it credited, the fee taken out; the others carry the payer's
// payment): whichever way the bank writes it, a title of 100,00 paid with a fee of 2,35 ends at
// balance 0, the fee 2,35 posted as the bank's, the account +97,65, what the bank credited.
TEST_F(BoletoRetornoTest, CadaBancoBaixaOValorPagoPeloSacadoEAContaRecebeOCreditado) {
    struct Caso {
        const char* arquivo;
        // The index also picks the second boleto: the 341 file is the one with two payments, as
        // the test works out below.
        int banco;  // index in kBancosRetorno
        bool premissa;  // the window names what it takes the paid field to be
    };
    const Caso casos[] = {{"liquidacao001.ret", 0, false}, {"liquidacao085.ret", 1, false},
                          {"liquidacao104.ret", 2, false}, {"liquidacao237.ret", 3, false},
                          {"liquidacao341.ret", 4, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // MOV_BOLETO_RETORNO gets a row for each return record settled, so it is emptied together
        // with the settlements it refers to before the next bank starts.
        executa("DELETE FROM MOV_BOLETO_RETORNO");
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        contaEBoletos(kBancosRetorno[c.banco]);
        // Boleto 102 is a title of 40,00 (paid in the 341 file only).
        executa("UPDATE MOV_CONTAS_RECEBER SET VALOR = 40, SALDO = 40, SALDO_LIQUIDO = 40 WHERE PARCELA = 2");
        auto j = abre();
        const QStringList m = importa(*j, arquivoFixture(QString::fromLatin1(c.arquivo)));
        const bool dois = c.banco == 4;
        ASSERT_EQ(j->listados().size(), dois ? 2u : 1u) << m.join(u'|').toStdString();
        // The three amounts must agree whatever the file carries: 100.00 paid, less 2.35 of fee,
        // is 97.65 credited. For bank 341 the paid field holds the 97.65 and the fee is added
        // back; for the others it holds the 100.00.
        EXPECT_DOUBLE_EQ(j->listados()[0].valor_pago, 100.0);
        EXPECT_DOUBLE_EQ(j->listados()[0].despesas, 2.35);
        EXPECT_DOUBLE_EQ(j->listados()[0].valor_creditado, 97.65);
        const QString premissa = j->findChild<QLabel*>(QStringLiteral("lblpremissa"))->text();
        // The label is filled for bank 341 alone, where the paid amount is worked out from a field
        // taken to be the credited one. The clerk is told that and its positions, and can check it
        // against the bank's statement.
        EXPECT_EQ(!premissa.isEmpty(), c.premissa) << premissa.toStdString();
        if (c.premissa) {
            EXPECT_TRUE(premissa.contains(QStringLiteral("254 a 266"))) << premissa.toStdString();
        }
        Driver d(j.get());
        auto* grade = d.controle<QTableWidget>(QStringLiteral("dbgrid"));
        // Column 10 shows the amount paid and column 15 the amount credited. The grid is checked
        // besides the listed records because it is filled apart from them, and the two could
        // disagree.
        EXPECT_EQ(grade->item(0, 10)->text(), QStringLiteral("100,00"));
        EXPECT_EQ(grade->item(0, 15)->text(), QStringLiteral("97,65"));
        const QStringList b = baixa(*j);
        // With two titles, 100.00 + 40.00 = 140.00 paid, 2.35 + 2.10 = 4.45 of charges and 135.55
        // credited.
        EXPECT_EQ(b.value(0), dois ? QStringLiteral("Atenção: Títulos a Receber Baixados: 2\r\rValor Pago ==> 140,00\r"
                                                    "Despesas Bancárias ==> 4,45\rValor Creditado ==> 135,55")
                                   : QStringLiteral("Atenção: Títulos a Receber Baixados: 1\r\rValor Pago ==> 100,00\r"
                                                    "Despesas Bancárias ==> 2,35\rValor Creditado ==> 97,65"));
        QStringList esperadas{QStringLiteral("1|100|0|0|2|1|2.35")};
        if (dois) {
            esperadas << QStringLiteral("2|40|0|0|2|1|2.1");
        }
        EXPECT_EQ(baixas(), esperadas);
        EXPECT_EQ(saldoTitulo({}), QStringLiteral("0|0|2025-03-10"));
        if (dois) {
            TituloTeste segundo;
            segundo.parcela = 2;
            EXPECT_EQ(saldoTitulo(segundo), QStringLiteral("0|0|2025-03-10"));
        }
        EXPECT_NEAR(saldoConta(kBanco), dois ? 135.55 : 97.65, 0.001);
        confereContas();
    }
}

// A CNAB 240 payment with other credits beside the payer's 103,00 (interest 3,00, fee 2,35,
// other credits 1,20): the title settles at 0, the fee goes apart and the account ends at the
// net the file itself gives (U 93-107), as the independent reader reads it.
TEST_F(BoletoRetornoTest, OutrosCreditosDoCnab240ChegamAContaComOLiquidoDoBanco) {
    const QString arquivo = arquivoFixture(QStringLiteral("outros_creditos104.ret"));
    const SaidaPrograma lido = roda_python("tests/support/cnab/leitor_cnab.py",
                                           {QStringLiteral("--banco"), QStringLiteral("104"), QStringLiteral("--layout"),
                                            QStringLiteral("240"), QStringLiteral("--arquivo"), QStringLiteral("retorno"),
                                            arquivo});
    ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
    // Starts below any real amount, so a file in which the independent reader finds no segment U
    // stops at the assertion after the loop and not with a misleading zero.
    double liquido = -1;
    for (const QJsonValue& r : QJsonDocument::fromJson(lido.saida).object().value(QStringLiteral("registros")).toArray()) {
        if (r[QStringLiteral("registro")].toString() == QLatin1String("segmento_U")) {
            // The reader gives the field as digits in cents, "…10185" being 101.85. It should
            // equal 103.00 + 1.20 - 2.35, which ties the file's own net to the figures expected
            // below.
            liquido = r[QStringLiteral("campos")][QStringLiteral("valor_liquido")].toString().toLongLong() / 100.0;
        }
    }
    ASSERT_DOUBLE_EQ(liquido, 101.85);

    contaEBoletos(kBancosRetorno[2]);
    auto j = abre();
    const QStringList m = importa(*j, arquivo);
    ASSERT_EQ(j->listados().size(), 1u) << m.join(u'|').toStdString();
    Driver d(j.get());
    auto* grade = d.controle<QTableWidget>(QStringLiteral("dbgrid"));
    EXPECT_EQ(grade->item(0, 10)->text(), QStringLiteral("103,00"));
    EXPECT_EQ(grade->item(0, 15)->text(), QStringLiteral("101,85"));
    EXPECT_EQ(baixa(*j), QStringList{QStringLiteral("Atenção: Títulos a Receber Baixados: 1\r\rValor Pago ==> 103,00\r"
                                                    "Despesas Bancárias ==> 2,35\rValor Creditado ==> 101,85")});
    // 104.20 received is the payer's 103.00 and the 1.20 of other credits, and 4.20 of interest is
    // 3.00 and 1.20. Less the fee of 2.35 posted apart, the account gets 101.85.
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("1|104.2|4.2|0|2|1|2.35")});
    EXPECT_EQ(saldoTitulo({}), QStringLiteral("0|0|2025-03-10"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(CREDITO, 0), COALESCE(DEBITO, 0), HISTORICO FROM CAD_IT_CONTA "
                                    "WHERE CONTA = 2 ORDER BY SEQ")),
              (QStringList{QStringLiteral("104.2|0|Recto NOTA FISCAL"),
                           QStringLiteral("0|2.35|Tarifa Bancaria Ref. Recto NOTA FISCAL")}));
    // Compared with the net read by the independent program and not with a constant, so an error
    // shared by the window's reading and its posting would still show.
    EXPECT_NEAR(saldoConta(kBanco), liquido, 0.001);
    confereContas();
}

// While the company controls cash flow, the return settles only with a cash form that posts to
// the account: with none, an unregistered one or one of another kind, "Baixar" refuses naming
// the setting and writes nothing; with the flow not controlled it settles and says the money
// reached no account.
TEST_F(BoletoRetornoTest, BaixaSemFormaQueLancaNoExtratoRecusadaNomeandoAConfiguracao) {
    struct Caso {
        const char* nome;
        // An SQL assignment put into the update of the company's row, so a case can set the cash
        // form to null, to a number with no registration or to a form that exists.
        const char* empresa;
        const char* tipo_baixa;
        const char* trecho;  // of the refusal; null: settled
    };
    const Caso casos[] = {
        {"no cash form", "FORMA_PAGAMENTO_DINHEIRO = NULL", "Financeiro", "que não está Informada"},
        {"form not registered", "FORMA_PAGAMENTO_DINHEIRO = 77", "Financeiro", "Forma de Pagamento 77, não Cadastrada"},
        {"form of another kind", "FORMA_PAGAMENTO_DINHEIRO = 1", "Caixa", "com o \"Tipo da Baixa\" \"Caixa\""},
        {"form that posts", "FORMA_PAGAMENTO_DINHEIRO = 1", "Financeiro", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_BOLETO_RETORNO");
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        contaEBoletos(kBancosRetorno[3]);
        // The '2' turns on the control of the cash flow, under which the refusals apply; the last
        // part of the test uses '1' to turn it off.
        regraExtrato("'2'", c.tipo_baixa);
        empresa(c.empresa);
        auto j = abre();
        importa(*j, arquivoFixture(QStringLiteral("liquidacao237.ret")));
        ASSERT_EQ(j->listados().size(), 1u);
        Driver d(j.get());
        // Reading the messages also empties them, so this discards what the import showed and the
        // count below is of the click alone.
        mensagens();
        // One "yes" is ready for the confirmation. In the refused cases the only message is the
        // refusal, which shows that the setting is checked before the clerk is asked anything.
        messages().answers = {true};
        d.clica(QStringLiteral("btnbaixar"));
        // In a refusal the answer was never used; left in place it would reply to the first
        // question of the next case.
        messages().answers.clear();
        const QStringList m = mensagens();
        // A refusal writes no settlement row and keeps the title listed, so the clerk can correct
        // the setting and press the button again without another import.
        if (c.trecho) {
            ASSERT_EQ(m.size(), 1) << m.join(u'|').toStdString();
            EXPECT_TRUE(m[0].contains(QStringLiteral("\"Forma Pagto\" na página \" Financeiro \" das Configurações do Sistema")))
                << m[0].toStdString();
            EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.trecho))) << m[0].toStdString();
            EXPECT_TRUE(m[0].endsWith(QStringLiteral("Nenhum Título foi Baixado."))) << m[0].toStdString();
            EXPECT_TRUE(baixas().isEmpty());
            EXPECT_EQ(j->listados().size(), 1u);  // kept for when the setting is mended
            continue;
        }
        EXPECT_EQ(m.value(0), QStringLiteral("Confirmação: Desejas Realmente Baixar os Titulos a Receber ?"));
        EXPECT_EQ(baixas(), QStringList{QStringLiteral("1|100|0|0|2|1|2.35")});
        EXPECT_NEAR(saldoConta(kBanco), 97.65, 0.001);
        confereContas();
    }
    // The flow not controlled: settled, the clerk told that no account received it.
    executa("DELETE FROM MOV_BOLETO_RETORNO");
    executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
    executa("DELETE FROM MOV_CONTAS_RECEBER");
    contaEBoletos(kBancosRetorno[3]);
    regraExtrato("'1'");
    empresa("FORMA_PAGAMENTO_DINHEIRO = NULL");
    auto j = abre();
    importa(*j, arquivoFixture(QStringLiteral("liquidacao237.ret")));
    const QStringList m = baixa(*j);
    // The result comes first and the warning second. The settlement itself is not held back: the
    // row is written with no payment form, as the query below shows.
    ASSERT_EQ(m.size(), 2) << m.join(u'|').toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("01 - Controla Fluxo de Caixa / Conta Corrente"))) << m[1].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, FORMA_PAGAMENTO FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{QStringLiteral("1|<null>")});
}

TEST_F(BoletoRetornoTest, BaixaDesfeitaLiberaORegistro) {
    contaEBoletos(kBancosRetorno[3]);
    auto j = abre();
    importa(*j, arquivoFixture(QStringLiteral("retorno237.ret")));
    baixa(*j);
    ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_BOLETO_RETORNO")), QStringList{QStringLiteral("2")});
    // Boleto 102's payment reversed in the settlement window, opened as the receivables window
    // opens it: its return record goes with the row.
    {
        TituloTeste t;
        t.parcela = 2;
        // The settlement window takes the title, the date and the interest from values set before
        // it opens, so they have to be in place before criaTela.
        chaveTituloLogin(t);
        data_pagamento = kHoje;
        valor_juros_calculado = 0;
        direitos(QStringLiteral("frmmov_contas_receber_baixa_titulo"), true, true, true);
        auto b = criaTela(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
        ASSERT_NE(b, nullptr);
        b->show();
        QCoreApplication::processEvents();
        Driver d(b.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbit_contas_receber"));
        ASSERT_GE(grade->model()->rowCount(), 1);
        // The payment to reverse is the current row of the grid, which therefore has to be chosen
        // before the click.
        grade->setCurrentIndex(grade->model()->index(0, 4));
        mensagens();
        // Two questions are asked and answered in order, the first with no and the second with
        // yes. The answers depend on that order, so a question added to the reversal changes which
        // one gets the yes.
        messages().answers = {false, true};
        d.clica(QStringLiteral("btnestornar"));
        EXPECT_TRUE(mensagens().contains(
            QStringLiteral("Confirmação: Desejas Realmente Excluir o Pagamento do Título do Cliente ?")));
        // The reversal is checked after the save: the title has its balance of 100 again and no
        // payment date, and the second row of MOV_BOLETO_RETORNO is gone.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_DOCUMENTO_BOLETO FROM MOV_BOLETO_RETORNO")), QStringList{QStringLiteral("101")});
    // The same file now lists 102 and not 101: the record of the reversed payment no longer holds
    // it back, while the one still settled does.
    importa(*j, arquivoFixture(QStringLiteral("retorno237.ret")));
    ASSERT_EQ(j->listados().size(), 1u);
    EXPECT_EQ(j->listados()[0].numero_boleto, 102);
    baixa(*j);
    EXPECT_EQ(baixas().size(), 2);
    confereContas();
}

TEST_F(BoletoRetornoTest, BoletoRepetidoNoArquivoBaixaUmaVez) {
    contaEBoletos(kBancosRetorno[3]);
    const QString arquivo = copia(QStringLiteral("retorno237.ret"), [](QStringList& l) { l.insert(2, l[1]); });
    auto j = abre();
    const QStringList m = importa(*j, arquivo);
    ASSERT_EQ(j->listados().size(), 2u);
    EXPECT_TRUE(relatorioRetorno(m, QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que já foram Baixados"))
                    .contains(QStringLiteral("Linha 3 - Boleto Nº 101 já processado")));
}

TEST_F(BoletoRetornoTest, TituloBaixadoPorOutraEstacaoNaoBaixaDeNovo) {
    contaEBoletos(kBancosRetorno[3]);
    auto j = abre();
    auto outra = abre();
    importa(*j, arquivoFixture(QStringLiteral("retorno237.ret")));
    // Both windows import before either settles, so both list the two titles. The second can learn
    // of the settlement only by looking at the records again when it settles, not from its own
    // list.
    importa(*outra, arquivoFixture(QStringLiteral("retorno237.ret")));
    ASSERT_EQ(outra->listados().size(), 2u);
    baixa(*j);
    const QStringList m = baixa(*outra);
    EXPECT_EQ(baixas().size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    // The summary and the report of what was passed over; finding nothing to settle is told to the
    // clerk and is not an error.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Atenção: Nenhum Título a Receber foi Baixado."));
    EXPECT_TRUE(relatorioRetorno(m, QStringLiteral("Atenção: Os Boletos Abaixo não foram Baixados")).contains(QStringLiteral("já processado")));
    confereContas();
}

TEST_F(BoletoRetornoTest, TituloPresoEmOutraEstacaoFicaParaDepois) {
    contaEBoletos(kBancosRetorno[3]);
    auto j = abre();
    importa(*j, arquivoFixture(QStringLiteral("retorno237.ret")));
    ASSERT_EQ(j->listados().size(), 2u);
    QStringList m;
    {
        // Another workstation is changing the first title while "Baixar" runs, and keeps it
        // through the settlement's whole wait.
        db::Connection outra(banco().params());
        // A connection of its own is needed: a change made through the fixture's connection would
        // not stand for another workstation holding the row.
        outra.connect();
        db::Transaction tx(outra);
        tx.start();
        // The update is never committed, so the row of parcel 1 stays locked while baixa runs. The
        // value written is of no interest; it is undone by the rollback below.
        db::Statement st(outra, "UPDATE MOV_CONTAS_RECEBER SET REFERENCIA = 'OUTRA' WHERE PARCELA = 1", &tx);
        st.execute();
        m = baixa(*j);
        tx.rollback();
    }
    EXPECT_TRUE(relatorioRetorno(m, QStringLiteral("Atenção: Os Boletos Abaixo não foram Baixados"))
                    .contains(QStringLiteral("Linha 2 - Boleto Nº 101 está sendo alterado por outro usuário")))
        << m.join(QLatin1Char('\n')).toStdString();
    // The locked title does not stop the rest: 102 settles alone, 103.00 less the bank's 1.00
    // giving 102.00. The title skipped leaves no settlement row and no mark of being processed,
    // which is why the next import lists it again.
    EXPECT_EQ(m.value(0), QStringLiteral("Atenção: Títulos a Receber Baixados: 1\r\rValor Pago ==> 103,00\r"
                                         "Despesas Bancárias ==> 1,00\rValor Creditado ==> 102,00"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("2")});
    // Imported again later, the first title settles.
    importa(*j, arquivoFixture(QStringLiteral("retorno237.ret")));
    ASSERT_EQ(j->listados().size(), 1u);
    baixa(*j);
    EXPECT_EQ(baixas().size(), 2);
    confereContas();
}

// Another workstation's save holds the first title when "Baixar" reaches it, and commits while
// the window waits: the title is read again as that save left it. Settled there, it is passed
// over as processed with no second settlement; only changed there, it settles here.
TEST_F(BoletoRetornoTest, TituloPresoEmOutraEstacaoEsperaOFimDaGravacaoDela) {
    struct Caso {
        // The change the other workstation makes to the title of boleto 101 before committing; it
        // is run as it stands in the other transaction.
        const char* outra;
        QString baixados;
        QStringList parcelas;
        // The line expected in the report of titles passed over; empty when there should be no
        // report at all.
        QString passados;
    };
    const Caso casos[] = {
        {"UPDATE MOV_CONTAS_RECEBER SET SALDO = 0, SALDO_LIQUIDO = 0 WHERE PARCELA = 1",
         QStringLiteral("Atenção: Títulos a Receber Baixados: 1\r\rValor Pago ==> 103,00\r"
                        "Despesas Bancárias ==> 1,00\rValor Creditado ==> 102,00"),
         {QStringLiteral("2")}, QStringLiteral("Linha 2 - Boleto Nº 101 já processado")},
        {"UPDATE MOV_CONTAS_RECEBER SET REFERENCIA = 'OUTRA' WHERE PARCELA = 1",
         QStringLiteral("Atenção: Títulos a Receber Baixados: 2\r\rValor Pago ==> 203,00\r"
                        "Despesas Bancárias ==> 3,50\rValor Creditado ==> 199,50"),
         {QStringLiteral("1"), QStringLiteral("2")}, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.outra);
        // The settlement and return rows go before the titles they refer to, so the order of this
        // list matters as well as its content.
        for (const char* t : {"MOV_BOLETO_RETORNO", "MOV_IT_CONTAS_RECEBER", "MOV_CONTAS_RECEBER", "CAD_IT_CONTA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        contaEBoletos(kBancosRetorno[3]);
        auto j = abre();
        importa(*j, arquivoFixture(QStringLiteral("retorno237.ret")));
        ASSERT_EQ(j->listados().size(), 2u);
        db::Connection outra(banco().params());
        outra.connect();
        db::Transaction tx(outra);
        tx.start();
        db::Statement st(outra, c.outra, &tx);
        st.execute();
        // Done with the statement before the transaction is handed over, as it is ended from
        // elsewhere while the settlement waits.
        st.close();
        QStringList m;
        {
            // Ends the other transaction once it sees the settlement waiting, recognised by the
            // table and the WITH LOCK given here. If the locking query is reworded, these texts
            // have to follow it.
            EsperaAlheia espera(outra, tx, {"MOV_CONTAS_RECEBER", "WITH LOCK"});
            m = baixa(*j);
            espera.termina();
            // Guards the test itself: had the other save ended before the settlement reached the
            // title, the results below would come out the same without any wait having been
            // tested.
            EXPECT_TRUE(espera.viuEspera()) << "the settlement waited for the other save";
        }
        EXPECT_EQ(m.value(0), c.baixados) << m.join(QLatin1Char('\n')).toStdString();
        const QString kPassados = QStringLiteral("Atenção: Os Boletos Abaixo não foram Baixados: \r\r");
        // Compared whole, and not by a part of it: exactly one line when the title was settled
        // elsewhere, and no such report when it was merely changed.
        EXPECT_EQ(relatorioRetorno(m, kPassados), c.passados.isEmpty() ? QString() : kPassados + c.passados + u'\r')
            << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA FROM MOV_IT_CONTAS_RECEBER ORDER BY PARCELA")), c.parcelas);
        confereContas();
    }
}

TEST_F(BoletoRetornoTest, MesmoBoletoEmDoisTitulosNaoBaixaNenhum) {
    contaEBoletos(kBancosRetorno[3]);
    TituloTeste t;
    t.numero = 2;
    titulo(t);
    // A second title on the same account with boleto 101. There is nothing in the file to choose
    // between the two, so the payment is reported with the count and left for the clerk, while 102
    // settles as usual.
    executa("UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = 2, NUMERO_DOCUMENTO_BOLETO = 101 WHERE NUMERO = 2");
    auto j = abre();
    const QStringList m = importa(*j, arquivoFixture(QStringLiteral("retorno237.ret")));
    ASSERT_EQ(j->listados().size(), 1u);
    EXPECT_EQ(j->listados()[0].numero_boleto, 102);
    EXPECT_TRUE(relatorioRetorno(m, QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que Não foram Encontrados"))
                    .contains(QStringLiteral("Linha 2 - Boleto Nº 101 consta em 2 títulos")));
}

TEST_F(BoletoRetornoTest, Banco104BaixaCadaTituloNaSuaConta) {
    // Two accounts of one agency and convênio: the boleto 102 was printed on the second.
    contaEBoletos(kBancosRetorno[2]);
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, BANCO, AGENCIA, DIGITO_AGENCIA, NUMERO_CONTA, "
            "DIGITO_NUMERO_CONTA, NUMERO_CONVENIO_BOLETO, SALDO) VALUES (1, 9, 'CAIXA DOIS', 'Conta Corrente', 104, "
            "'1234', 5, '77777', 6, 654321, 0)");
    // The file's header leads to the convênio, which both accounts share; what decides where the
    // money goes is the account recorded on the title. Boleto 102 must therefore be received, and
    // its fee posted, on account 9.
    executa("UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = 9 WHERE PARCELA = 2");
    auto j = abre();
    importa(*j, arquivoFixture(QStringLiteral("retorno104.ret")));
    ASSERT_EQ(j->listados().size(), 2u);
    baixa(*j);
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, CONTA FROM MOV_IT_CONTAS_RECEBER ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|9")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, COALESCE(CREDITO, 0), COALESCE(DEBITO, 0) FROM CAD_IT_CONTA "
                                    "ORDER BY CONTA, SEQ")),
              (QStringList{QStringLiteral("2|100|0"), QStringLiteral("2|0|1.07"), QStringLiteral("9|103.15|0"),
                           QStringLiteral("9|0|1.31")}));
    confereContas();
}

// A SIGCB return as Caixa publishes it: the header keeps 33-52 for the bank and the six-digit
// beneficiary code at 59-64, and each segment T names the title by the own number in 15 digits
// at 42-56 (the field @banco-br/cnab_yaml gives), as the remittance registered it. Boleto 101 is
// settled; a payment of own number 100000000000102, which differs from 102 only in a digit left
// of the ten others read, is another title and settles nothing.
TEST_F(BoletoRetornoTest, Banco104SigcbBaixaPeloNossoNumeroInteiro) {
    contaEBoletos(kBancosRetorno[2]);
    const auto registro = [](std::initializer_list<std::pair<int, const char*>> campos) {
        // Starts from 240 blanks and puts each text at its position, counted from 1 as in the
        // layout. A text is replaced by its own length, so the record keeps 240 positions as long
        // as no field runs past the end.
        QString l(240, u' ');
        for (const auto& [pos, texto] : campos) {
            l.replace(pos - 1, static_cast<int>(qstrlen(texto)), QString::fromLatin1(texto));
        }
        return l;
    };
    // Each payment of 100,00 with the fee of 2,35 (T 199-213), 97,65 credited (U 93-107).
    const auto pago = [&](int seq, const char* nosso, const char* documento, const char* sacado) {
        const QString s = QString::number(seq).rightJustified(5, u'0');
        // The sequence is passed as a pointer into a temporary byte array. Temporaries last until
        // the end of the return expression, and registro has copied the text by then; storing the
        // pointers in a variable first would leave them dangling.
        return QStringList{
            registro({{1, "10400013"}, {9, s.toLatin1().constData()}, {14, "T 06"}, {18, "012345"}, {24, "654321"},
                      {30, "0000000000"}, {40, "14"}, {42, nosso}, {59, documento}, {74, "10032025"},
                      {82, "000000000010000"}, {149, sacado}, {199, "000000000000235"}}),
            registro({{1, "10400013"}, {9, QString::number(seq + 1).rightJustified(5, u'0').toLatin1().constData()},
                      {14, "U 06"}, {18, "000000000000000000000000000000000000000000000000000000000000"},
                      {78, "000000000010000"}, {93, "000000000009765"}, {108, "000000000000000000000000000000"},
                      {138, "1003202511032025"}})};
    };
    QStringList l{registro({{1, "10400000"}, {18, "2"}, {19, "12345678000195"}, {33, "00000000000000000000"},
                            {53, "012345"}, {59, "654321"}, {65, "00000000"}, {73, "LOJA MODELO"},
                            {103, "CAIXA ECONOMICA FEDERAL"}, {143, "210032025120000000001050"}}),
                  registro({{1, "10400011T0100030"}, {18, "2"}, {54, "012345"}, {184, "0000000110032025"}})};
    l += pago(1, "000000000000101", "NF1-1", "MARIA DAS DORES");
    l += pago(3, "100000000000102", "NF2-2", "PAGADOR DE OUTRO TITULO");
    l << registro({{1, "10400015"}, {18, "000006"}}) << registro({{1, "10499999"}, {18, "000001000008"}});
    const QString arquivo = pasta_.filePath(QStringLiteral("sigcb.ret"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& s : l) {
        f.write(s.toLatin1() + "\r\n");
    }
    // Closed by hand because the file is imported in this same scope, and what is still in the
    // buffer would be missing from it.
    f.close();

    auto j = abre();
    const QStringList m = importa(*j, arquivo);
    ASSERT_EQ(j->listados().size(), 1u) << m.join(u'|').toStdString();
    // Comparing just the last ten digits would turn 100000000000102 into 102, an open title here,
    // and settle it with another payer's money.
    EXPECT_EQ(j->listados()[0].numero_boleto, 101);
    EXPECT_TRUE(relatorioRetorno(m, QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que Não foram Encontrados"))
                    .contains(QStringLiteral("Linha 5 - NF2-2  PAGADOR DE OUTRO TITULO")))
        << m.join(u'|').toStdString();
    baixa(*j);
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, VALOR_PAGO, TARIFA_RECEBER FROM MOV_IT_CONTAS_RECEBER WHERE PARCELA < 7 "
                                    "ORDER BY PARCELA")),
              QStringList{QStringLiteral("1|100|2.35")});
    EXPECT_EQ(saldoTitulo({}), QStringLiteral("0|0|2025-03-10"));
    EXPECT_NEAR(saldoConta(kBanco), 97.65, 0.001);
    confereContas();
}

TEST_F(BoletoRetornoTest, ChecagensDoCabecalhoEDaConta) {
    contaEBoletos(kBancosRetorno[4]);
    // The line and positions changed in a good file, and the only message the import shows.
    struct Caso {
        const char* arquivo;
        // Counted from 0, as an index of the list, while ini below counts positions from 1 as in
        // the layout.
        int linha;
        int ini;
        const char* texto;
        const char* mensagem;
    };
    // Blank and unreadable fields have different messages, and both stop the import before any
    // account is looked for. The number 54321 is readable and matches no account, so it alone gets
    // the message that quotes agency and account.
    const Caso casos[] = {
        {"retorno341.ret", 0, 27, "    ", "O Sistema não Conseguiu Ler a Agência Bancária do Arquivo de Retorno. A Importação será Abortada."},
        {"retorno341.ret", 0, 27, "12A4", "O Sistema Encontrou Problemas ao Ler a Agência Bancária do Arquivo de Retorno. A Importação será Abortada."},
        {"retorno341.ret", 0, 33, "     ", "O Sistema não Conseguiu Ler o Nº da Conta Bancária do Arquivo de Retorno. A Importação será Abortada."},
        {"retorno341.ret", 0, 33, "1X345", "O Sistema Encontrou Problemas ao Ler o Nº da Conta Bancária do Arquivo de Retorno. A Importação será Abortada."},
        {"retorno341.ret", 0, 33, "54321", "A Agência Bancária   1234 - 0   Nº da Conta   54321 - 6   do Banco Itau  Não foi Encontrado no Sistema.\r\r"
                                           "A Importação será Abortada."},
        // Bank 237 names its account in the first detail record.
        {"retorno237.ret", 1, 25, "     ", "O Sistema não Conseguiu Ler a Agência Bancária do Arquivo de Retorno. A Importação será Abortada."},
        {"retorno237.ret", 1, 31, "01234Z", "O Sistema Encontrou Problemas ao Ler o Nº da Conta Bancária do Arquivo de Retorno. A Importação será Abortada."},
        {"retorno104.ret", 0, 40, "        ", "O Sistema não Conseguiu Ler o Nº do Convênio do Arquivo de Retorno. A Importação será Abortada."},
        {"retorno104.ret", 0, 40, "0065A321", "O Sistema Encontrou Problemas ao Ler o Nº do Convênio do Arquivo de Retorno. A Importação será Abortada."},
    };
    auto j = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " " + c.texto);
        const QString arquivo = copia(QString::fromLatin1(c.arquivo), [&c](QStringList& l) {
            // The text takes the place of as many characters as it has, so the record keeps its
            // width and the header check is reached; a change in length would be refused as a
            // broken line.
            l[c.linha].replace(c.ini - 1, static_cast<int>(qstrlen(c.texto)), QString::fromLatin1(c.texto));
        });
        // The list is compared whole: one message and nothing after it, since a stopped import
        // must not go on to its reports.
        EXPECT_EQ(importa(*j, arquivo), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(j->listados().empty());
    }
    // A stopped import leaves nothing of the one before it.
    contaCobranca(kBancosRetorno[4]);
    importa(*j, arquivoFixture(QStringLiteral("retorno341.ret")));
    ASSERT_EQ(j->listados().size(), 2u);
    // Indexes 26 to 29 are the agency at positions 27 to 30. After this failure the list, the
    // account and the bank's name of the good import before it must all be gone, or the clerk
    // could settle titles of a file no longer on the screen.
    importa(*j, copia(QStringLiteral("retorno341.ret"), [](QStringList& l) { l[0].replace(26, 4, QStringLiteral("    ")); }));
    EXPECT_TRUE(j->listados().empty());
    EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtconta_baixa"))->text(), QString());
    EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblbanco"))->text(), QString());
    // No bank code where either layout has it.
    const QString arquivo = copia(QStringLiteral("retorno237.ret"), [](QStringList& l) { l[0].replace(76, 3, QStringLiteral("   ")); });
    EXPECT_EQ(importa(*j, arquivo),
              QStringList{QStringLiteral("Atenção: Arquivo de Retorno da Remessa dos Boletos Bancários Inválido. Verifique...\r\r"
                                         "O Arquivo tem Registros de 400 Posições (CNAB 400) do Banco \"   \" (posições 77 "
                                         "a 79): este Retorno Lê o CNAB 400 Somente dos Bancos 237 e 341.")});
    // A CNAB 240 file of a bank this window reads in CNAB 400 only: the layout and the bank said.
    const QString cnab240 = copia(QStringLiteral("retorno001.ret"), [](QStringList& l) { l[0].replace(0, 3, QStringLiteral("341")); });
    // Positions 1 to 3 hold the bank in CNAB 240. Bank 341 is known to the window, but in the
    // other layout, so the message has to give both the width found and the bank.
    EXPECT_EQ(importa(*j, cnab240),
              QStringList{QStringLiteral("Atenção: Arquivo de Retorno da Remessa dos Boletos Bancários Inválido. Verifique...\r\r"
                                         "O Arquivo tem Registros de 240 Posições (CNAB 240) do Banco \"341\" (posições 1 a "
                                         "3): este Retorno Lê o CNAB 240 Somente dos Bancos 001, 085 e 104.")});
    EXPECT_TRUE(j->listados().empty());
    // The account of another company.
    executa("UPDATE CAD_CONTA SET BANCO = NULL WHERE EMPRESA = 1 AND CADASTRO = 2");
    // The same bank, agency and account as the file, under company 2. Account 2 of company 1 loses
    // its bank first so that this is the only match, and the message then says the account is not
    // configured for the company in use, not that it was not found.
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, BANCO, AGENCIA, DIGITO_AGENCIA, NUMERO_CONTA, "
            "DIGITO_NUMERO_CONTA, SALDO) VALUES (2, 9, 'OUTRA', 'Conta Corrente', 341, '1234', 5, '12345', 6, 0)");
    const QStringList m = importa(*j, arquivoFixture(QStringLiteral("retorno341.ret")));
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral(
        "Atenção: A Agência Bancária   1234 - 0   Nº da Conta   12345 - 6   do Banco Itau  Não está Configurada\rpara a Empresa  ")))
        << m[0].toStdString();
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("\r\rA Importação será Abortada.")));
    // Read from the table so that the test does not depend on what the fixture calls the company.
    const QString nome = linhas(QStringLiteral("SELECT NOME FROM CAD_EMPRESA WHERE CADASTRO = 1")).value(0);
    EXPECT_TRUE(m[0].contains(QStringLiteral("para a Empresa  ") + nome + QStringLiteral("\r\r"))) << m[0].toStdString();
}

// The account typed with the leading zeros the bank prints is the file's account, for every bank.
TEST_F(BoletoRetornoTest, ContaDigitadaComZerosAEsquerdaEncontrada) {
    for (const BancoFixture& b : kBancosRetorno) {
        SCOPED_TRACE(b.arquivo);
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        contaEBoletos(b);
        // Done after contaEBoletos, which writes the numbers as the table has them. For bank 085
        // the agency becomes "0001234" and the account "000012345", so the comparison has to
        // ignore leading zeros on both sides and not pad one to a fixed width.
        executa(std::string("UPDATE CAD_CONTA SET AGENCIA = '00") + b.agencia + "', NUMERO_CONTA = '000" + b.conta +
                "' WHERE EMPRESA = 1 AND CADASTRO = 2");
        auto j = abre();
        importa(*j, arquivoFixture(QString::fromLatin1(b.arquivo)));
        EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtconta_baixa"))->text(), QStringLiteral("2"));
        EXPECT_EQ(j->listados().size(), 2u);
    }
}

TEST_F(BoletoRetornoTest, ArquivoQuebradoNadaListado) {
    contaEBoletos(kBancosRetorno[3]);
    const QString arquivo = copia(QStringLiteral("retorno237.ret"), [](QStringList& l) { l[6].chop(1); });
    auto j = abre();
    const QStringList m = importa(*j, arquivo);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Arquivo de Retorno Inválido na Linha 7: "))) << m[0].toStdString();
    EXPECT_TRUE(j->listados().empty());
}

TEST_F(BoletoRetornoTest, DireitosAoMostrarEEscFecha) {
    // Takes a function that makes the window and not a window, so that the check can create it
    // itself after setting the rights.
    confereDireitosAoMostrar(kTelaRetorno, [] { return criaTela(kTelaRetorno); });
    // The check before this leaves the rights as it last set them, so they are granted again for
    // the window opened below.
    direitos(kTelaRetorno, true, true, true);
    auto j = abre();
    ASSERT_TRUE(j->isVisible());
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("edtarquivo"));
    d.tecla(Qt::Key_Escape);
    // Lets the events queued by the key run before the visibility is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
}

TEST_F(BoletoRetornoTest, BaixarSemListaEArquivoNaoInformado) {
    auto j = abre();
    // With nothing imported the button answers with a warning and stops, so settling needs an
    // import first.
    EXPECT_EQ(baixa(*j), QStringList{QStringLiteral("Atenção: Não Existem Boletos Bancários a serem Baixados. Verifique...")});
    EXPECT_EQ(importa(*j, QString()),
              QStringList{QStringLiteral("Atenção: Arquivo de Retorno da Remessa dos Boletos não Informado. Verifique...")});
    // The quotes around a path, as pasted from a file manager, are taken off: the message shows
    // the path without them. An empty name has a message of its own, apart from that of a file
    // that is not there.
    EXPECT_EQ(importa(*j, QStringLiteral("\"/nao/existe.ret\"")),
              QStringList{QStringLiteral("Atenção: O Sistema Não Conseguiu Localizar o Arquivo de Retorno dos Boletos no "
                                         "Diretório:\r\r/nao/existe.ret")});
    EXPECT_TRUE(baixas().isEmpty());
}

}  // namespace
}  // namespace zx::test
