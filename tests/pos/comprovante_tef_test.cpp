// The TEF vouchers printed on the simulated fiscal printer: what reached the printer is read back
// from the simulator's journal and put in order with the operator's messages (caught as the label
// repaints) and the pauses of the TEF layer's clock, which never sleeps.
#include "pos/impressora_ecf_caixa_teste.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/tef_teste.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace zx::test {
namespace comprovante_tef_teste {

// In the readable form that visivel gives, so it is compared with journal text that has already
// been through visivel, not with raw CR and LF.
const QString kSeparacaoTef = QStringLiteral("<CR><LF>").repeated(5);

// Line ends made readable in a failure's output.
QString visivel(QString texto) {
    // The text comes in by value, so the caller's string stays as it was. "A\r\n" becomes
    // "A<CR><LF>"; the markers hold no CR or LF themselves, so the second replacement cannot
    // disturb the first.
    return texto.replace(QLatin1Char('\r'), QStringLiteral("<CR>"))
        .replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
}

// What the journal holds at a moment: an event outside it goes before journal line `posicao`.
struct Marco {
    // The number of journal entries at the moment of the event. An event noted with three entries
    // in the journal gets 3 and comes out before the entry of index 3.
    int posicao;
    QString texto;
};

// Notes each text the label shows as it repaints.
class ObservadorRotulo : public QObject {
public:
    // Keeps a plain pointer to the label, so the label must outlive the observer. ultimo_ starts
    // empty, which means the label's present text would be noted at the next repaint unless
    // esquece is called first.
    ObservadorRotulo(QLabel* rotulo, std::function<void(const QString&)> nota)
        : rotulo_(rotulo), nota_(std::move(nota)) {
        rotulo_->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Noting at the paint, not at setText, means a text that was set but replaced before any
        // repaint goes unrecorded, as the operator would not have seen it. Comparing with ultimo_
        // keeps repeated repaints of one text down to one note.
        if (objeto == rotulo_ && evento->type() == QEvent::Paint && rotulo_->text() != ultimo_) {
            ultimo_ = rotulo_->text();
            nota_(QStringLiteral("msg ") + ultimo_);
        }
        // False lets the event go on to the label, which still paints itself; true would swallow
        // the repaint.
        return false;
    }
    // The text shown now is not news.
    void esquece() { ultimo_ = rotulo_->text(); }

private:
    QLabel* rotulo_;
    std::function<void(const QString&)> nota_;
    QString ultimo_;
};

class ComprovanteTefTest : public ImpressoraEcfCaixaTest {
protected:
    // Points the TEF layer's globals at this fixture: its work directory, its clock and clean
    // transaction data. They outlive the test object, so whatever is set here has to be put back
    // in TearDown.
    void SetUp() override {
        ImpressoraEcfCaixaTest::SetUp();
        ASSERT_TRUE(trabalho_.isValid());
        diretorio_trabalho_tef = trabalho_.path();
        auto relogio_tef = std::make_unique<RelogioTefTeste>();
        // The plain pointer is taken before ownership moves away in define_relogio_tef, so that
        // the tests can still reach the list of pauses.
        relogio_tef_ = relogio_tef.get();
        // The pause is noted before the test's own hook runs, so anything the hook causes comes
        // after "pausa 1000" in the story.
        relogio_tef_->ao_esperar = [this](int ms, const QString&) {
            marca(QStringLiteral("pausa %1").arg(ms));
            if (ao_esperar_) {
                ao_esperar_();
            }
        };
        // The call hands back the clock that was in place; it is held here until TearDown installs
        // it again.
        relogio_anterior_ = define_relogio_tef(std::move(relogio_tef));
        transacao_tef = TransacaoTef{};
        imprime_como_relatorio_gerencial = false;
        rotulo_ = std::make_unique<QLabel>(QStringLiteral("Mensagem ao Operador."));
        rotulo_->resize(400, 30);
        // A hidden widget gets no paint events, and the observer depends on them, so the label has
        // to be shown.
        rotulo_->show();
        observador_ = std::make_unique<ObservadorRotulo>(
            rotulo_.get(), [this](const QString& texto) { marca(texto); });
        caixa("UTILIZA_TEF = '2', UTILIZA_TEF_CIELO = '2'");
    }
    void TearDown() override {
        // The observer goes before the label because it holds a plain pointer to it.
        observador_.reset();
        rotulo_.reset();
        // Ends the test clock's time in the TEF layer; relogio_tef_ must not be used after this.
        define_relogio_tef(std::move(relogio_anterior_));
        diretorio_trabalho_tef.clear();
        transacao_tef = TransacaoTef{};
        imprime_como_relatorio_gerencial = false;
        numero_cupom_impressora = 0;
        ecf::contador_operacao_nao_fiscal = ecf::contador_comprovante_credito =
            ecf::contador_relatorio_gerencial = 0;
        ImpressoraEcfCaixaTest::TearDown();
    }

    void marca(const QString& texto) {
        // Without a simulator there is no journal to place the event in, so it is dropped. This
        // covers label repaints that come before a case has its printer.
        if (simulador_) {
            marcos_.push_back({static_cast<int>(simulador_->diario().size()), texto});
        }
    }

    // A fresh printer for the case, with the company's TEF kind and a coupon paid by card for the
    // linked voucher to refer to (Epson's voucher is a report of its own and needs none).
    void prepara(const QString& marca_ecf, const QString& modelo, const QString& tipo) {
        impressora(marca_ecf, modelo);
        empresaCaixa("TIPO_TEF = '" + tipo.toStdString() + "'");
        // Stands as the coupon number when no coupon is sold, as on Epson; otherwise the number
        // read from the printer replaces it below.
        coo_ = QStringLiteral("1");
        if (!ecf::marca_epson()) {
            ecf::abre_cupom_fiscal();
            ecf::vende_item_cupom_fiscal(1, {}, QStringLiteral("ITEM"), QStringLiteral("UN"),
                                         QStringLiteral("Produto"), QStringLiteral("000"), 1, 19.90,
                                         0, 18);
            // The sale has to be closed and paid before the number is read. The payment name and
            // the 19.90 are the same ones imprime passes later for the linked voucher.
            ecf::inicia_fechamento_cupom_fiscal(0, 0);
            ecf::efetua_forma_pagamento_cupom_fiscal(QStringLiteral("CARTAO"), 1, 19.90);
            ecf::termina_fechamento_cupom_fiscal({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            ecf::le_numero_cupom_impressora_fiscal(coo_);
            coo_ = coo_.trimmed();
            ASSERT_FALSE(erro_impressora_fiscal)
                << mensagens().join(QLatin1Char('\n')).toStdString();
        }
        // Tests with several cases call this in a loop within one directory, and a file left by
        // the case before would change which layout is printed.
        for (const QString& nome : kComprovantesTef) {
            QFile::remove(local(nome));
        }
        // Comes last so that the sale's own printer calls are wiped from the journal and stay out
        // of the story.
        recomeca();
    }

    // The story starts again from here.
    void recomeca() {
        // The text is reset before esquece, which then takes it as already seen; the other way
        // round, the reset itself would show up as a message.
        rotulo_->setText(QStringLiteral("Mensagem ao Operador."));
        observador_->esquece();
        simulador().limpa_diario();
        // Marks hold positions in the journal, so they mean nothing once it has been emptied, and
        // the two are cleared together.
        marcos_.clear();
        relogio_tef_->pausas.clear();
        mensagens();
        messages().answers.clear();
    }

    // Only that switch of the till's providers on.
    void provedor(const std::string& coluna) {
        // Writes the three switches each time, so one turned on by an earlier case does not
        // linger. For UTILIZA_TEF_CAPPTA the result is "UTILIZA_TEF_CIELO = '1',
        // UTILIZA_TEF_CONVCARD = '1', UTILIZA_TEF_CAPPTA = '2'".
        std::string set;
        for (const char* c : {"UTILIZA_TEF_CIELO", "UTILIZA_TEF_CONVCARD", "UTILIZA_TEF_CAPPTA"}) {
            set += std::string(set.empty() ? "" : ", ") + c + (coluna == c ? " = '2'" : " = '1'");
        }
        caixa(set);
    }

    QString local(const QString& nome) const { return QDir(trabalho_.path()).filePath(nome); }

    // A voucher file as the reply reader writes it: each line ended by CR LF, then one more.
    void comprovante(const QString& nome, const QStringList& linhas) {
        // Opening for writing replaces any earlier content. {"CIELO"} is stored as
        // "CIELO\r\n\r\n", and the extra line end is why expectations for vouchers read from a
        // file finish with an empty text.
        QFile f(local(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QString texto;
        for (const QString& linha : linhas) {
            texto += linha + QStringLiteral("\r\n");
        }
        f.write((texto + QStringLiteral("\r\n")).toLatin1());
    }

    bool imprime() {
        return imprime_comprovante_tef(QStringLiteral("CARTAO"), QStringLiteral("19.90"), coo_,
                                       rotulo_.get());
    }

    // The voucher's story: its opening and closing, each text printed ("V" linked voucher, "R"
    // management report, "L" Epson line), the cuts, the operator's messages and the pauses.
    QStringList historia() const {
        // Merges two ordered sequences, the journal and the marks, into one list. Calls that match
        // no branch below, such as the reading of the coupon number, are left out, so the
        // expectations hold just what matters to the voucher.
        const QList<QJsonObject> diario = simulador_->diario();
        QStringList h;
        std::size_t m = 0;
        // Runs one step past the last entry so that marks made after the final printer call are
        // still written out.
        for (int i = 0; i <= diario.size(); ++i) {
            // Marks were added while the journal grew, so their positions never go down and one
            // index walks through them. With two entries and a mark at 1, the order is entry 0,
            // the mark, entry 1.
            for (; m < marcos_.size() && marcos_[m].posicao <= i; ++m) {
                h << marcos_[m].texto;
            }
            if (i == diario.size()) {
                break;
            }
            const QString f = diario[i].value(QStringLiteral("funcao")).toString();
            // For a call without arguments, at(0) gives an undefined value and so an empty text,
            // which is harmless because the opening, closing and cut branches do not use it.
            const QString texto =
                visivel(diario[i].value(QStringLiteral("args")).toArray().at(0).toString());
            if (f.contains(QLatin1String("Fecha"))) {
                // A refused closing is in the journal too, so a closing tried twice gives "fecha"
                // twice.
                h << QStringLiteral("fecha");
            } else if (f.contains(QLatin1String("Abre")) || f.contains(QLatin1String("Abrir"))) {
                h << QStringLiteral("abre");
            } else if (f.contains(QLatin1String("UsaComprovanteNaoFiscalVinculado"))) {
                h << QStringLiteral("V ") + texto;
            } else if (f.endsWith(QLatin1String("_RelatorioGerencial"))) {
                // The underscore in the test matters: "Bematech_FI_RelatorioGerencial" prints a
                // line and matches, while "Bematech_FI_FechaRelatorioGerencial" does not end that
                // way and has already been taken as a closing.
                h << QStringLiteral("R ") + texto;
            } else if (f.contains(QLatin1String("Imprimir_LinhaEX"))) {
                h << QStringLiteral("L ") + texto;
            } else if (f.contains(QLatin1String("Guilhotina")) ||
                       f.contains(QLatin1String("Cortar_Papel"))) {
                h << QStringLiteral("corte");
            }
        }
        return h;
    }

    // Not owned; valid from SetUp until TearDown puts the former clock back.
    RelogioTefTeste* relogio_tef_ = nullptr;
    // Runs at each pause of the TEF clock when set. A test uses it to change the printer's state
    // while the operator is supposed to be tearing off a copy.
    std::function<void()> ao_esperar_;
    std::unique_ptr<QLabel> rotulo_;
    QString coo_;

private:
    QTemporaryDir trabalho_;
    // The clock found in place at SetUp, owned here while the test's clock stands in for it.
    std::unique_ptr<RelogioTef> relogio_anterior_;
    std::unique_ptr<ObservadorRotulo> observador_;
    // In order of posicao, which historia relies on.
    std::vector<Marco> marcos_;
};

// The lines as printed, each text followed by CR.
QStringList impressas(const char* tipo, const QStringList& textos) {
    // With tipo "V", "CIELO" becomes "V CIELO<CR>" and an empty text becomes "V <CR>", the blank
    // line that ends a voucher file.
    QStringList l;
    for (const QString& t : textos) {
        l << QString::fromLatin1(tipo) + QLatin1Char(' ') + t + QStringLiteral("<CR>");
    }
    return l;
}

// What lies between copy n and copy n + 1.
QStringList separacao(const char* tipo, int via) {
    // The five line ends go to the printer as one text with no CR after it, so this entry is built
    // by hand and not through impressas.
    QStringList s{QString::fromLatin1(tipo) + QLatin1Char(' ') + kSeparacaoTef,
                  QStringLiteral("corte"),
                  QStringLiteral("msg POR FAVOR, DESTAQUE A %1ª VIA.").arg(via)};
    // Five pauses of one second with no new message between them. Splitting or merging the wait in
    // the TEF layer would change the story even if the total stayed the same.
    for (int i = 0; i < 5; ++i) {
        s << QStringLiteral("pausa 1000");
    }
    // The next copy is announced after the wait, so separacao("V", 1) asks for copy 1 to be torn
    // off and ends by announcing copy 2.
    s << QStringLiteral("msg IMPRIMINDO %1ª VIA DO COMPROVANTE.").arg(via + 1);
    return s;
}

// Stands apart from separacao because nothing is fed, cut or waited for before the first copy.
const QString kPrimeiraVia = QStringLiteral("msg IMPRIMINDO 1ª VIA DO COMPROVANTE.");

// Each layout's copies, in the order and with the separations the operator sees.
TEST_F(ComprovanteTefTest, CopiesFollowTheProvidersLayout) {
    // 45 characters over the 255 that the case below expects in print; the rest is dropped, not
    // carried to a second line.
    const QString longa = QString(300, QLatin1Char('X'));
    struct Caso {
        const char* nome;
        const char* marca;
        const char* modelo;
        const char* provedor;  // the till's switch
        const char* tipo_tef;
        // As the cases use them, index 0 is the main file, 1 the 710 text, 2 the 712 text and 3
        // the 714 text.
        std::vector<std::pair<int, QStringList>> arquivos;  // index in kComprovantesTef, lines
        // Cappta's copies come from the transaction in memory, not from files, so these stay empty
        // for the other providers.
        QString cliente_cappta, loja_cappta;
        QStringList esperada;
    };
    const QStringList cielo{QStringLiteral("CIELO"), QStringLiteral("VIA DO CLIENTE")};
    // The main file alone gives two copies with "TEF Discado" but one with "Nenhum". Cut markers
    // are not printed, and just the last part keeps the file's closing blank line: "A", "B", then
    // "C" and "". Cappta texts drop trailing blank lines, so "ABC\r\nDEF\r\n\r\n" prints two
    // lines, and "LOJA" prints even without a line end.
    const std::vector<Caso> casos = {
        {"the main file alone prints twice",
         "BEMATECH",
         "MP-2100 TH FI",
         "UTILIZA_TEF_CIELO",
         "TEF Discado",
         {{0, cielo}},
         {},
         {},
         QStringList{"abre", kPrimeiraVia} + impressas("V", cielo + QStringList{""}) +
             separacao("V", 1) + impressas("V", cielo + QStringList{""}) + QStringList{"fecha"}},
        {"the 710 text, then the 714 text",
         "BEMATECH",
         "MP-2100 TH FI",
         "UTILIZA_TEF_CONVCARD",
         "TEF Discado",
         {{0, {"COMPLETO"}}, {1, {"REDUZIDO"}}, {3, {"LOJISTA"}}},
         {},
         {},
         QStringList{"abre", kPrimeiraVia} + impressas("V", {"REDUZIDO", ""}) + separacao("V", 1) +
             impressas("V", {"LOJISTA", ""}) + QStringList{"fecha"}},
        {"the 712 text, then the main one",
         "DARUMA",
         "FS 600",
         "UTILIZA_TEF_CIELO",
         "TEF Discado",
         {{0, {"COMPLETO"}}, {2, {"DIFERENCIADO"}}},
         {},
         {},
         QStringList{"abre", kPrimeiraVia} + impressas("V", {"DIFERENCIADO", ""}) +
             separacao("V", 1) + impressas("V", {"COMPLETO", ""}) + QStringList{"fecha"}},
        {"two markers give three copies",
         "BEMATECH",
         "MP-2100 TH FI",
         "UTILIZA_TEF_CIELO",
         "TEF Dedicado",
         {{0, {"A", "<recorte aqui>", "B", "<recorte aqui>", "C"}}},
         {},
         {},
         QStringList{"abre", kPrimeiraVia} + impressas("V", {"A"}) + separacao("V", 1) +
             impressas("V", {"B"}) + separacao("V", 2) + impressas("V", {"C", ""}) +
             QStringList{"fecha"}},
        {"a 300-character line prints its first 255",
         "BEMATECH",
         "MP-2100 TH FI",
         "UTILIZA_TEF_CIELO",
         "Nenhum",
         {{0, {longa}}},
         {},
         {},
         QStringList{"abre", kPrimeiraVia} + impressas("V", {longa.left(255), ""}) +
             QStringList{"fecha"}},
        {"Cappta on Bematech, five blanks",
         "BEMATECH",
         "MP-2100 TH FI",
         "UTILIZA_TEF_CAPPTA",
         "TEF Discado",
         {},
         QStringLiteral("ABC\r\nDEF\r\n\r\n"),
         QStringLiteral("LOJA"),
         QStringList{"abre", kPrimeiraVia} + impressas("V", {"     ABC", "     DEF"}) +
             separacao("V", 1) + impressas("V", {"     LOJA"}) + QStringList{"fecha"}},
        {"Cappta on Epson, nine blanks",
         "EPSON",
         "TM-T88FB",
         "UTILIZA_TEF_CAPPTA",
         "Nenhum",
         {},
         QStringLiteral("ABC\r\n"),
         QStringLiteral("LOJA\r\n"),
         QStringList{"abre", kPrimeiraVia} + impressas("L", {"         ABC"}) + separacao("L", 1) +
             impressas("L", {"         LOJA"}) + QStringList{"fecha"}},
        {"Cappta on Daruma, none; an empty customer copy gives no separation",
         "DARUMA",
         "FS 600",
         "UTILIZA_TEF_CAPPTA",
         "Nenhum",
         {},
         QStringLiteral(" \r\n "),
         QStringLiteral("LOJA\r\nFIM\r\n"),
         QStringList{"abre", kPrimeiraVia} + impressas("V", {"LOJA", "FIM"}) +
             QStringList{"fecha"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Has to come before the voucher files are written, since it deletes them, and before the
        // Cappta texts are checked against a fresh journal.
        prepara(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo),
                QString::fromLatin1(c.tipo_tef));
        provedor(c.provedor);
        for (const auto& [indice, conteudo] : c.arquivos) {
            comprovante(kComprovantesTef[indice], conteudo);
        }
        transacao_tef.comprovante_cliente_cappta = c.cliente_cappta;
        transacao_tef.comprovante_loja_cappta = c.loja_cappta;
        EXPECT_TRUE(imprime()) << mensagens().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(historia(), c.esperada);
        // A print that went well shows the operator no message box.
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_FALSE(transacao_tef.reimprimir_comprovante_tef);
        // Both forms are accepted as "no document open": the key holding null, or the key not
        // being there.
        EXPECT_TRUE(simulador().estado().value(QStringLiteral("documento")).isNull() ||
                    simulador().estado().value(QStringLiteral("documento")).isUndefined())
            << "the voucher was left open";
        EXPECT_FALSE(simulador().estado().value(QStringLiteral("modo_tef")).toBool())
            << "the printer was left in TEF mode";
    }
}

// With nothing to print the call only leaves "TEF.TXT" behind for the confirmation.
TEST_F(ComprovanteTefTest, NothingToPrintIsDoneRightAfterTefTxt) {
    // The Cappta case has texts made of blanks and line ends, which must count as nothing to print
    // just as empty ones do.
    struct Caso {
        const char* provedor;
        QString cliente, loja;
    } casos[] = {
        {"UTILIZA_TEF_CIELO", {}, {}},
        {"UTILIZA_TEF_CONVCARD", {}, {}},
        {"UTILIZA_TEF_CAPPTA", QStringLiteral(" \r\n"), QStringLiteral("   ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.provedor);
        prepara(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"),
                QStringLiteral("TEF Discado"));
        provedor(c.provedor);
        // Each case would otherwise find the file left by the one before and pass without the call
        // having written it.
        QFile::remove(local(kArquivoTef));
        transacao_tef.comprovante_cliente_cappta = c.cliente;
        transacao_tef.comprovante_loja_cappta = c.loja;
        EXPECT_TRUE(imprime());
        QFile tef(local(kArquivoTef));
        ASSERT_TRUE(tef.open(QIODevice::ReadOnly));
        EXPECT_EQ(tef.readAll(), QByteArray("1\r\n"));
        // No printer call at all is expected, not even an opening followed by a closing.
        EXPECT_EQ(simulador().diario(), QList<QJsonObject>());
        EXPECT_EQ(rotulo_->text(), QStringLiteral("Mensagem ao Operador."));
    }
}

// The voucher record gets the printer's own times and counters, read where the document exists.
TEST_F(ComprovanteTefTest, TimesAndCountersAreThePrintersOwn) {
    for (const bool relatorio : {false, true}) {
        SCOPED_TRACE(relatorio ? "management report" : "linked voucher");
        prepara(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"),
                QStringLiteral("TEF Discado"));
        comprovante(kComprovantesTef[0], {QStringLiteral("CIELO")});
        // Starts the printer's clock at a known moment; the opening time on the record is expected
        // to be exactly this one.
        simulador().define_relogio(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
        // The operator tears the first copy off a minute later.
        ao_esperar_ = [this] {
            // Sets a fixed time instead of adding a minute, so the five pauses between the copies
            // still leave the clock at 10:21:30 for the closing time.
            simulador().define_relogio(QDateTime(QDate(2024, 3, 15), QTime(10, 21, 30)));
        };
        imprime_como_relatorio_gerencial = relatorio;
        // Minus one shows which counters were left alone: the report expects the CDC one still at
        // -1, and the linked voucher expects the management report one at -1.
        ecf::contador_relatorio_gerencial = ecf::contador_comprovante_credito = -1;
        ASSERT_TRUE(imprime()) << mensagens().join(QLatin1Char('\n')).toStdString();
        // Cleared so that a pause in the next round cannot move the printer's clock before that
        // round sets its own hook.
        ao_esperar_ = nullptr;
        const QJsonObject estado = simulador().estado();
        if (!relatorio) {
            // The voucher refers to the sale's coupon and the card's amount in centavos.
            EXPECT_EQ(
                argumentos(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD")),
                (QJsonArray{"CARTAO", "1990", coo_, QJsonValue(), QJsonValue(), QJsonValue()}));
        }
        EXPECT_EQ(data_inicio_comprovante, QStringLiteral("15/03/2024"));
        EXPECT_EQ(hora_inicio_comprovante, QStringLiteral("10:20:30"));
        EXPECT_EQ(data_fim_comprovante, QStringLiteral("15/03/2024"));
        EXPECT_EQ(hora_fim_comprovante, QStringLiteral("10:21:30"));
        // Checked apart from the equality below, which would also hold if both sides were zero.
        EXPECT_GT(numero_cupom_impressora, 0);
        EXPECT_EQ(numero_cupom_impressora, estado.value(QStringLiteral("coo")).toInt());
        EXPECT_EQ(ecf::contador_operacao_nao_fiscal, estado.value(QStringLiteral("gnf")).toInt());
        if (relatorio) {
            EXPECT_EQ(ecf::contador_relatorio_gerencial,
                      estado.value(QStringLiteral("crg")).toInt());
            EXPECT_GT(ecf::contador_relatorio_gerencial, 0);
            EXPECT_EQ(contador_comprovante_cdc, -1) << "a report has no CDC to read";
        } else {
            EXPECT_EQ(contador_comprovante_cdc, estado.value(QStringLiteral("cdc")).toInt());
            EXPECT_GT(contador_comprovante_cdc, 0);
            EXPECT_EQ(ecf::contador_relatorio_gerencial, -1);
        }
        // A report has no opening call of its own in the journal, so its story begins with the
        // first copy's message; a linked voucher begins with "abre".
        EXPECT_EQ(historia().first(), relatorio
                                          ? QStringLiteral("msg IMPRIMINDO 1ª VIA DO COMPROVANTE.")
                                          : QStringLiteral("abre"));
        EXPECT_EQ(historia().last(), QStringLiteral("fecha"));
    }
}

// A printer that cannot tell the time leaves the computer's on the record.
TEST_F(ComprovanteTefTest, WithoutThePrintersClockTheComputersTimeIsKept) {
    // With "Nenhum" the main file prints once, so the clock is wanted at the start and at the end
    // with no wait between copies.
    prepara(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"), QStringLiteral("Nenhum"));
    comprovante(kComprovantesTef[0], {QStringLiteral("CIELO")});
    // Two failures, one for the opening time and one for the closing time, so neither can come
    // from the printer.
    simulador().falha(
        QJsonObject{{"funcao", "Bematech_FI_DataHoraImpressora"}, {"vezes", 2}, {"retorno", 0}});
    // The computer's time stands still here, which is why start and end are both 08:09:10.
    hoje_ = QDateTime(QDate(2024, 3, 16), QTime(8, 9, 10));
    ASSERT_TRUE(imprime());
    EXPECT_EQ(data_inicio_comprovante, QStringLiteral("16/03/2024"));
    EXPECT_EQ(hora_inicio_comprovante, QStringLiteral("08:09:10"));
    EXPECT_EQ(hora_fim_comprovante, QStringLiteral("08:09:10"));
}

// A failed print ends false; whether the payment dialog prints again as a report is the
// operator's answer, and the voucher is closed when the printer holds one.
TEST_F(ComprovanteTefTest, AFailureClosesWhatIsOpenAndKeepsTheOperatorsAnswer) {
    // The first answer goes to the status box and the second decides reimprimir. An unread COO
    // stops the print before the first copy's message, so those stories have no "msg" entry. A
    // refused opening leaves no voucher in the printer, so no "fecha" follows it.
    struct Caso {
        const char* nome;
        bool relatorio;
        const char* funcao;          // fails once
        std::deque<bool> respostas;  // the status box, then the retry question
        bool reimprimir;
        QStringList esperada;
        // Printing again starts with the voucher closed, still in TEF mode; anything else ends
        // out of it.
        bool modo_tef = false;
    } casos[] = {
        {"first line of a report: nothing to close",
         true,
         "Bematech_FI_RelatorioGerencial",
         {false, false},
         false,
         {kPrimeiraVia, "R CIELO<CR>"}},
        {"first line of a linked voucher: closed",
         false,
         "Bematech_FI_UsaComprovanteNaoFiscalVinculado",
         {false, false},
         false,
         {"abre", kPrimeiraVia, "V CIELO<CR>", "fecha"}},
        {"the COO unread, print again",
         false,
         "Bematech_FI_NumeroCupom",
         {false, true},
         true,
         {"abre", "fecha"},
         true},
        {"the COO unread, give up",
         false,
         "Bematech_FI_NumeroCupom",
         {false, false},
         false,
         {"abre", "fecha"}},
        {"the opening refused, give up",
         false,
         "Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD",
         {false, false},
         false,
         {"abre"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"),
                QStringLiteral("TEF Discado"));
        comprovante(kComprovantesTef[0], {QStringLiteral("CIELO")});
        // Armed after prepara, whose own sale and number reading also talk to the printer and
        // could use up the single failure.
        simulador().falha(QJsonObject{{"funcao", c.funcao}, {"vezes", 1}, {"retorno", 0}});
        imprime_como_relatorio_gerencial = c.relatorio;
        // Starts at the opposite of the expected value, so the check below proves that the call
        // itself set the flag.
        transacao_tef.reimprimir_comprovante_tef = !c.reimprimir;
        messages().answers = c.respostas;
        EXPECT_FALSE(imprime());
        EXPECT_EQ(transacao_tef.reimprimir_comprovante_tef, c.reimprimir);
        EXPECT_EQ(reimprime_comprovante_tef, c.reimprimir);
        EXPECT_EQ(historia(), c.esperada);
        EXPECT_TRUE(messages().answers.empty()) << "a question was not asked";
        // True just for the case that asks to print again, where the report is to follow.
        EXPECT_EQ(simulador().estado().value(QStringLiteral("modo_tef")).toBool(), c.modo_tef);
    }
}

// The operator who asked to print again gets the voucher closed first, asked again while the
// printer does not answer; then the vouchers print as a management report.
TEST_F(ComprovanteTefTest, PrintingAgainClosesTheVoucherThenPrintsAReport) {
    prepara(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"),
            QStringLiteral("TEF Discado"));
    comprovante(kComprovantesTef[0], {QStringLiteral("CIELO")});
    // One failure for each function: the number is not read, then the first closing is refused and
    // the second goes through.
    simulador().falha(
        QJsonObject{{"funcao", "Bematech_FI_NumeroCupom"}, {"vezes", 1}, {"retorno", 0}});
    simulador().falha(QJsonObject{{"funcao", "Bematech_FI_FechaComprovanteNaoFiscalVinculado"},
                                  {"vezes", 1},
                                  {"retorno", 0}});
    // COO status box, print again; closing status box, print again.
    messages().answers = {false, true, false, true};
    EXPECT_FALSE(imprime());
    EXPECT_TRUE(transacao_tef.reimprimir_comprovante_tef);
    // The pause lies between the two closings: the operator's yes leads to a wait of one second
    // and then another attempt.
    EXPECT_EQ(historia(), (QStringList{"abre", "fecha", "pausa 1000", "fecha"}));
    // The number was never read, so the record does not get one from this failed print.
    EXPECT_EQ(numero_cupom_impressora, 0);

    // As the payment dialog does next.
    recomeca();
    imprime_como_relatorio_gerencial = true;
    ASSERT_TRUE(imprime()) << mensagens().join(QLatin1Char('\n')).toStdString();
    // Both copies are printed again from the start, now as "R" lines and without "abre", since
    // nothing of the linked voucher had reached the paper.
    EXPECT_EQ(historia(), QStringList{kPrimeiraVia} + impressas("R", {"CIELO", ""}) +
                              separacao("R", 1) + impressas("R", {"CIELO", ""}) +
                              QStringList{"fecha"});
    // The story shows "fecha" for any closing call; this makes sure it was the report's own, made
    // once.
    EXPECT_EQ(simulador().chamadas(QStringLiteral("Bematech_FI_FechaRelatorioGerencial")).size(),
              1);
    EXPECT_GT(numero_cupom_impressora, 0);
}

// Giving up while the voucher will not close leaves nothing to print again: the payment dialog
// undoes the transaction, whatever an earlier print had asked for.
TEST_F(ComprovanteTefTest, GivingUpOnAVoucherThatWillNotCloseLeavesItToBeUndone) {
    prepara(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"),
            QStringLiteral("TEF Discado"));
    comprovante(kComprovantesTef[0], {QStringLiteral("CIELO")});
    simulador().falha(
        QJsonObject{{"funcao", "Bematech_FI_NumeroCupom"}, {"vezes", 1}, {"retorno", 0}});
    simulador().falha(QJsonObject{{"funcao", "Bematech_FI_FechaComprovanteNaoFiscalVinculado"},
                                  {"vezes", 1},
                                  {"retorno", 0}});
    // Set beforehand as if an earlier print had asked for a repeat, so the false expected below
    // has to come from giving up.
    transacao_tef.reimprimir_comprovante_tef = true;
    // COO status box, print again; closing status box, give up.
    messages().answers = {false, true, false, false};
    EXPECT_FALSE(imprime());
    EXPECT_FALSE(transacao_tef.reimprimir_comprovante_tef);
    EXPECT_FALSE(confirmado);
    // No pause and no second "fecha": after the refusal the closing is not tried again.
    EXPECT_EQ(historia(), (QStringList{"abre", "fecha"}));
    EXPECT_TRUE(messages().answers.empty());
    // Giving up takes the printer out of TEF mode even though the closing was refused, unlike the
    // choice to print again.
    EXPECT_FALSE(simulador().estado().value(QStringLiteral("modo_tef")).toBool());
}

}  // namespace comprovante_tef_teste
}  // namespace zx::test
