/*
 * Groups a payer's authorized and delivered CT-es into one invoice and, when the user confirms,
 * writes its receivable titles in the same transaction. The window gathers header and lines, and
 * its nested record takes over the save, with hooks that run between the steps of the base save.
 * "Filtrar" adds the lines, the save checks each of them against other invoices, and a confirmed
 * save opens the payment condition window before the commit. The record calls back into the window
 * for the question and the titles, while the window tells the record through its public fields
 * when a deletion is under way. Once titles exist the invoice can be neither changed nor deleted,
 * and this is asked of the database each time, not read from the status.
 */
#include "transport/umov_conhecimento_transporte_gerar_faturas.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "forms/codigos_cabecalho.h"
#include "forms/movimento.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "sales/repasse_titulos.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <optional>
#include <set>
#include <utility>

namespace zx::transporte {
namespace {

// One name serves the screen registry, the record's declaration, the code fields and the window's
// object name, so a change here reaches them all.
const QString kTelaFatura = QStringLiteral("frmmov_conhecimento_transporte_gerar_faturas");
const QString kTituloFatura = QStringLiteral("Conhecimento de Transportes - Gerar Faturas");
// Both texts are stored in STATUS exactly as written and are also the combo's choices: rewording
// one would leave the rows already saved with a text the code no longer uses.
const QString kPendente = QStringLiteral("Pendente");
const QString kConfirmada = QStringLiteral("Confirmada");

// The outer join lets an invoice open, with an empty name, even when its payer's row is not found.
const char* const kSqlFatura = R"sql(SELECT F.*, CAST(P.NOME AS VARCHAR(80)) AS NOME_TOMADOR
  FROM MOV_CONHECIMENTO_FATURA F
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = F.TOMADOR
 WHERE F.EMPRESA = :EMPRESA AND F.NUMERO = :NUMERO)sql";

// A line stores only the CT-e's series, number and value; date and recipient are read from the
// CT-e at each opening. The outer join keeps a line whose CT-e is not found, so it still shows and
// counts in the total.
const char* const kSqlLinhas =
    R"sql(SELECT I.*, CAST(C.EMISSAO AS DATE) AS EMISSAO, C.DESTINATARIO, C.NOME_DESTINATARIO, C.CEP_DESTINATARIO,
       C.NOME_CIDADE_DESTINATARIO, C.ESTADO_DESTINATARIO
  FROM MOV_IT_CONHECIMENTO_FATURA I
  LEFT JOIN MOV_CONHECIMENTO_TRANSPORTE C ON C.EMPRESA = I.EMPRESA AND C.SERIE = I.SERIE_CONHECIMENTO_TRANSPORTE
       AND C.NUMERO = I.NUMERO_CONHECIMENTO_TRANSPORTE
 WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// One row per CT-e and transported invoice; the period is applied outside, on the column the
// company's setting names. The CT-e side and the payer's receipts meet on the invoice number
// (hashed: neither link has an index), and the invoice's company is left out of its lookup, or
// the index on the company alone would be read whole for every CT-e. The CT-e keeps the key in
// groups of four: the invoice is found by its bare key.
const char* const kSqlSelecao =
    R"sql(SELECT S.SERIE, S.NUMERO, S.EMISSAO_CONHECIMENTO, S.DESTINATARIO, S.NOME_DESTINATARIO,
       S.CEP_DESTINATARIO, S.NOME_CIDADE_DESTINATARIO, S.ESTADO_DESTINATARIO, S.TOTAL
  FROM (SELECT A.*
          FROM (SELECT C.SERIE, C.NUMERO, C.DESTINATARIO, C.NOME_DESTINATARIO, C.CEP_DESTINATARIO,
                       C.NOME_CIDADE_DESTINATARIO, C.ESTADO_DESTINATARIO, C.TOTAL, N.EMPRESA, N.NUMERO AS NOTA,
                       CAST(C.EMISSAO AS DATE) AS EMISSAO_CONHECIMENTO,
                       (SELECT CAST(MAX(E.DATA_HORA) AS DATE)
                          FROM MOV_IT_NOTA_COMPRA_ENTREGA E
                         WHERE E.EMPRESA = N.EMPRESA AND E.NUMERO_NOTA_COMPRA = N.NUMERO
                           AND E.OCORRENCIA_TRANSPORTE = 'Entregue') AS DATA_ENTREGA
                  FROM MOV_CONHECIMENTO_TRANSPORTE C
                  JOIN MOV_IT_CONHECIMENTO_TRANSPORTE I ON I.EMPRESA = C.EMPRESA AND I.SERIE = C.SERIE
                       AND I.NUMERO = C.NUMERO
                  JOIN MOV_NOTA_FISCAL_COMPRA N ON N.CHAVE_ACESSO = REPLACE(I.ARQUIVO_XML_NFE, ' ', '')
                       AND N.EMPRESA + 0 = C.EMPRESA
                 WHERE C.EMPRESA = :EMPRESA
                   AND C.TOTAL > 0
                   AND C.STATUS = 'CTE Autorizada'
                   AND N.STATUS_ENTREGA = 'Entregue'
                   AND NOT EXISTS (SELECT 1 FROM MOV_IT_CONHECIMENTO_FATURA F
                                    WHERE F.EMPRESA = C.EMPRESA AND F.SERIE_CONHECIMENTO_TRANSPORTE = C.SERIE
                                      AND F.NUMERO_CONHECIMENTO_TRANSPORTE = C.NUMERO)) A
          JOIN (SELECT DISTINCT IR.EMPRESA, IR.NUMERO_LANCAMENTO_COMPRA AS NOTA
                  FROM MOV_RECEBIMENTO_MERCADORIA R
                  JOIN MOV_IT_RECEBIMENTO_MERCAD_NOTA IR ON IR.EMPRESA = R.EMPRESA AND IR.NUMERO = R.NUMERO
                 WHERE R.EMPRESA = :EMPRESA
                   AND R.TOMADOR = :TOMADOR) B ON B.EMPRESA = A.EMPRESA AND B.NOTA = A.NOTA) S
 WHERE S.%1 BETWEEN :DATA_INICIAL AND :DATA_FINAL
 ORDER BY S.SERIE, S.NUMERO)sql";

// WITH LOCK takes the row for the transaction without changing it, and the lock lasts until that
// transaction ends.
const char* const kSqlTravaConhecimento = R"sql(SELECT NUMERO FROM MOV_CONHECIMENTO_TRANSPORTE
 WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO WITH LOCK)sql";

// The invoice being saved is left out by number, or a line already stored on it would count as
// billed elsewhere when it is saved again.
const char* const kSqlOutraFatura = R"sql(SELECT FIRST 1 NUMERO FROM MOV_IT_CONHECIMENTO_FATURA
 WHERE EMPRESA = :EMPRESA AND SERIE_CONHECIMENTO_TRANSPORTE = :SERIE
   AND NUMERO_CONHECIMENTO_TRANSPORTE = :NUMERO AND NUMERO <> :FATURA
 ORDER BY NUMERO)sql";

// Only existence matters, so the first row with a real number is enough.
const char* const kSqlTitulos =
    R"sql(SELECT FIRST 1 NUMERO FROM PRO_MOV_CONTAS_RECEBER('Vencimentos', :EMPRESA, :CAIXA,
       :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, NULL)
 WHERE NUMERO > 0)sql";

// Pads with zeros to six digits: 42 becomes "000042", and a number with more than six digits is
// shown whole.
QString numeroFatura(int numero) {
    return QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

// Null and blanks alone both come back as an empty text, so callers need a single test for "not
// filled in".
QString textoFatura(const db::Field& f) {
    return f.isNull() ? QString() : f.asString().trimmed();
}

// Null counts as 0, which is why the callers test codes with "< 1" or "> 0" and never ask for null
// apart.
int inteiro(const db::Field& f) {
    return f.isNull() ? 0 : f.asInteger();
}

// A setting left blank or at code 0.
bool configuracaoVazia(const char* coluna) {
    const QString t = textoFatura(dm->qryempresa.fieldByName(coluna));
    return t.isEmpty() || t == QLatin1String("0");
}

// Another workstation holds the CT-e row (billing it, or changing the CT-e itself).
struct ConhecimentoEmUso {
    int serie = 0;
    int numero = 0;
};

// Titles of the payer's invoice `numero` (till and document "CT", series 0), read in the save's
// transaction when one is open.
bool existem_titulos_fatura(int tomador, int numero) {
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    db::Statement st(dm->Firebird, kSqlTitulos, tx.active() ? &tx : nullptr);
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = QStringLiteral("CT");
    st.param("DOCUMENTO") = QStringLiteral("CT");
    st.param("CLIENTE") = tomador;
    st.param("NUMERO") = numero;
    st.param("SERIE") = 0;
    st.execute();
    const bool existem = st.next();
    st.close();
    return existem;
}

// The CT-e (series, number) of a line already stored on another invoice.
struct ConhecimentoFaturado {
    int serie = 0;
    int numero = 0;
    int fatura = 0;
};

// The invoice's titles appeared while it was being deleted.
struct FaturaComTitulos {};

// The payment condition closed with no title written: the save is undone.
struct SemTitulos {};

}  // namespace

// The family's record over the invoice tables, with the number the save took, the CT-e of
// every line locked and looked for on other invoices inside the save, and the titles written
// in the same transaction when confirmed.
class Tfrmmov_conhecimento_transporte_gerar_faturas::Registro : public forms::RegistroMovimento {
public:
    // Runs while the window's own base is still being built, so the window may only be kept here,
    // not called.
    Registro(Tfrmmov_conhecimento_transporte_gerar_faturas& janela, forms::DeclaracaoMovimento d)
        : forms::RegistroMovimento(dm->Firebird, std::move(d)), janela_(janela) {
        // The handler already in place is kept and runs first; NUMERO is read after it, so a
        // number it puts in the row is the one remembered.
        auto antes = provedorCabecalho().beforeUpdateRecord;
        provedorCabecalho().beforeUpdateRecord = [this, antes](db::Provider& p,
                                                               db::DeltaRecord& delta,
                                                               db::UpdateKind k, bool& aplicado) {
            antes(p, delta, k, aplicado);
            // A deleted row has only its old values, and an inserted or changed one gives the
            // number it is being stored with.
            numeroGravado = k == db::UpdateKind::Delete ? delta.oldValue("NUMERO").asInteger()
                                                        : delta.newValue("NUMERO").asInteger();
        };
    }

    // Chooses the path in grava(). btnexcluirClick raises it for the length of one deletion.
    bool excluindo = false;
    // Known only once the header's row is being applied; the check of the lines and the titles
    // rely on it, so neither can run before that.
    int numeroGravado = 0;
    // The invoice being deleted, read before its row goes.
    int tomadorExcluido = 0;
    // Both are filled by btnexcluirClick, because the header has no row left to read when exclui()
    // looks for titles.
    int numeroExcluido = 0;

    bool grava() override { return excluindo ? exclui() : gravaFatura(); }

private:
    // Empties the lines in memory, then applies everything through the base save, looking for
    // titles once more inside it. btnexcluirClick looked before the user's question, and another
    // workstation may have written titles since.
    bool exclui() {
        // The lines have no key to their header: they go in the same save.
        db::ClientDataSet& linhas = detalhe(0);
        // A line still being typed is dropped first, so the loop meets only posted rows.
        linhas.cancel();
        // The header is gone already: no total is kept on it.
        auto soma = std::exchange(linhas.afterDelete, nullptr);
        // The first row is taken again after each deletion, so the loop ends when none is left,
        // wherever the cursor stood.
        while (!linhas.isEmpty()) {
            linhas.first();
            linhas.deleteRecord();
        }
        // Put back before the save, so later deletions in the grid update the total again.
        linhas.afterDelete = std::move(soma);
        EtapasGravacao etapas;
        etapas.antesAplicar = [this](std::size_t i) {
            if (i == 0 && existem_titulos_fatura(tomadorExcluido, numeroExcluido)) {
                throw FaturaComTitulos{};
            }
        };
        try {
            return forms::RegistroMovimento::grava({}, etapas);
        } catch (const FaturaComTitulos&) {
            mostra_mensagem(
                QStringLiteral("Faturas já geradas, não é possível excluir. Verifique..."));
            // Answers false like any save that did not happen; the exception is only the way out
            // of the hook.
            return false;
        }
    }

    // Cleans the lines, asks about the titles, marks the status and runs the base save with its
    // hooks. The status changes in memory before the save so that it goes out with the header, and
    // each way of failing puts it back.
    bool gravaFatura() {
        // The grid's empty line (left by a deletion or an arrow past the last) is no CT-e.
        db::ClientDataSet& linhas = detalhe(0);
        linhas.cancel();
        // The loop advances only past a line it keeps, since a deletion already leaves the cursor
        // on the following one. With CT-es 10, 0 and 11, deleting the 0 lands on 11; another
        // next() would skip it unchecked.
        for (linhas.first(); !linhas.eof();) {
            if (inteiro(linhas.fieldByName("NUMERO_CONHECIMENTO_TRANSPORTE")) < 1) {
                linhas.deleteRecord();
            } else {
                linhas.next();
            }
        }
        // Asked before the save begins, so no row is locked while the user makes up their mind.
        const bool confirmar = janela_.confirmaFinanceiro();
        db::ClientDataSet& c = cabecalho();
        // Opens the header for editing only when it is at rest; if it is already being edited or
        // inserted, the post also closes that edit.
        const auto status = [&c](const QString& s) {
            if (c.state() == db::ClientDataSet::State::Browse) {
                c.edit();
            }
            c.fieldByName("STATUS").setValue(s);
            c.post();
        };
        // The status to return to. A "Pendente" invoice whose confirmed save is refused shows
        // "Pendente" again, not a "Confirmada" that was never stored.
        const QString antes = textoFatura(c.fieldByName("STATUS"));
        if (confirmar) {
            status(kConfirmada);
        }
        const auto volta = [&] {
            if (confirmar) {
                status(antes);
            }
        };
        EtapasGravacao etapas;
        // Step 1 applies the lines, after the header of step 0. By then numeroGravado holds this
        // invoice's number, which the search on other invoices needs in order to leave it out.
        etapas.antesAplicar = [this](std::size_t i) {
            if (i == 1) {
                confereConhecimentos();
            }
        };
        if (confirmar) {
            // Runs with header and lines written but not yet committed, so titles and invoice are
            // stored together or not at all.
            etapas.antesConfirmar = [this] { janela_.geraTitulos(numeroGravado); };
        }
        bool gravado = false;
        try {
            gravado = forms::RegistroMovimento::grava({}, etapas);
        } catch (const ConhecimentoFaturado& e) {
            volta();
            mostra_mensagem(
                QStringLiteral(
                    "O Conhecimento de Transporte Nº %1 / Série %2 já se encontra na Fatura Nº "
                    "%3. Nada foi Gravado. Verifique...")
                    .arg(e.numero)
                    .arg(e.serie)
                    .arg(numeroFatura(e.fatura)));
            return false;
        } catch (const ConhecimentoEmUso& e) {
            volta();
            mostra_mensagem(
                QStringLiteral(
                    "O Conhecimento de Transporte Nº %1 / Série %2 está sendo usado em outra "
                    "estação. Nada foi Gravado. Verifique...")
                    .arg(e.numero)
                    .arg(e.serie));
            return false;
        } catch (const SemTitulos&) {
            volta();
            mostra_mensagem(QStringLiteral(
                "Nenhum Título foi Gerado: a Fatura continua Pendente e nada foi Gravado. "
                "Verifique..."));
            return false;
        } catch (...) {
            // Any other failure goes on to the caller unchanged, once the status has been put
            // back.
            volta();
            throw;
        }
        // The base save can also refuse by answering false without an exception, and the status
        // must go back then too.
        if (!gravado) {
            volta();
        }
        return gravado;
    }

    // Each line's CT-e held by this save until its commit: another workstation's save billing
    // it meanwhile is refused, and a line another invoice stored first refuses this whole save.
    void confereConhecimentos() {
        // Both statements run in the save's own transaction: the locks have to last until its
        // commit, and they are prepared once for all the lines.
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        db::Statement trava(dm->Firebird, kSqlTravaConhecimento, &tx);
        db::Statement outra(dm->Firebird, kSqlOutraFatura, &tx);
        db::ClientDataSet& linhas = detalhe(0);
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const int serie = inteiro(linhas.fieldByName("SERIE_CONHECIMENTO_TRANSPORTE"));
            const int numero = inteiro(linhas.fieldByName("NUMERO_CONHECIMENTO_TRANSPORTE"));
            try {
                trava.param("EMPRESA") = empresa_atual;
                trava.param("SERIE") = serie;
                trava.param("NUMERO") = numero;
                trava.execute();
                // Firebird locks each row as it is fetched, so the result has to be read through
                // even though its values are not used.
                while (trava.next()) {
                }
                trava.close();
            } catch (const db::Error& e) {
                // Only a lock conflict means another workstation has the CT-e; any other database
                // error goes up as it came.
                if (!e.isLockConflict()) {
                    throw;
                }
                throw ConhecimentoEmUso{serie, numero};
            }
            // Looked for only with the lock in hand. In the other order, another save could bill
            // the CT-e between the search and the lock.
            outra.param("EMPRESA") = empresa_atual;
            outra.param("SERIE") = serie;
            outra.param("NUMERO") = numero;
            outra.param("FATURA") = numeroGravado;
            outra.execute();
            // 0 stands for "on no other invoice". Saving invoice 12, a CT-e found only on 12 gives
            // 0 and passes, while one also on 9 gives 9 and stops the save.
            const int fatura = outra.next() ? outra.field(0).asInteger() : 0;
            outra.close();
            if (fatura > 0) {
                throw ConhecimentoFaturado{serie, numero, fatura};
            }
        }
    }

    Tfrmmov_conhecimento_transporte_gerar_faturas& janela_;
};

// The constructor calls this twice, for the base and for the record, before the window exists: it
// has to build the same declaration each time and use none of the window's state.
forms::DeclaracaoJanelaMovimento Tfrmmov_conhecimento_transporte_gerar_faturas::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaFatura;
    d.registro.tabela = "MOV_CONHECIMENTO_FATURA";
    // The tables of lines, their queries and the grids go by position: the first of each is what
    // detalhe(0) and grade(0) return.
    d.registro.detalhes = {"MOV_IT_CONHECIMENTO_FATURA"};
    d.registro.sql_cabecalho = kSqlFatura;
    d.registro.sql_detalhes = {kSqlLinhas};
    d.registro.numero_gerador = true;
    d.titulo = kTituloFatura;
    d.digitos_numero = 6;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    d.cabecalho = {
        ui::edit("edttomador", QStringLiteral("Tomador"), "TOMADOR", 70).obrigatorio(),
        ui::edit("edtnome_tomador", QStringLiteral("Razão Social / Nome do Tomador"),
                 "NOME_TOMADOR", 300),
        ui::edit("edtdata_hora", QStringLiteral("Data de Inclusão"), "DATA_HORA", 140),
        ui::edit("edtdata_inicial", QStringLiteral("Data Inicial"), "DATA_INICIAL", 90)
            .comFormato(data),
        ui::edit("edtdata_final", QStringLiteral("Data Final"), "DATA_FINAL", 90).comFormato(data),
        ui::combo("cbstatus", QStringLiteral("Status"), "STATUS", 110, {kPendente, kConfirmada}),
        ui::edit("edttotal", QStringLiteral("Total"), "TOTAL", 110).comFormato(valor).negrito(),
        ui::memo("edtobservacao", QStringLiteral("Observações"), "OBSERVACAO", 500, 50),
    };
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbgconhecimentos");
    g.colunas = {
        {"NUMERO_CONHECIMENTO_TRANSPORTE", QStringLiteral("Número"), {}, true},
        {"SERIE_CONHECIMENTO_TRANSPORTE", QStringLiteral("Série"), {}, true},
        {"EMISSAO", QStringLiteral("Emissão"), {}, true},
        {"DESTINATARIO", QStringLiteral("Código"), {}, true},
        {"NOME_DESTINATARIO", QStringLiteral("Nome do Destinatário"), {}, true},
        {"CEP_DESTINATARIO", QStringLiteral("CEP"), {}, true},
        {"NOME_CIDADE_DESTINATARIO", QStringLiteral("Cidade"), {}, true},
        {"ESTADO_DESTINATARIO", QStringLiteral("UF"), {}, true},
        {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
    };
    g.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Desejas realmente excluir este conhecimento de transporte?");
    };
    // Ties the lines' VALOR to the header's TOTAL at two decimals. btnfiltrarClick sets TOTAL
    // itself because it adds its rows silenced.
    g.totais = {{"VALOR", "TOTAL", 2}};
    d.grades = {std::move(g)};
    d.item = QStringLiteral("Geração da fatura");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Geração da Fatura não foi Salva.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Geração da Fatura foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_conhecimento_transporte_gerar_faturas::Tfrmmov_conhecimento_transporte_gerar_faturas(
    QWidget* pai)
    : forms::JanelaMovimento(declara(), std::make_unique<Registro>(*this, declara().registro),
                             pai) {
    // The cast holds because the record handed to the base just above is a Registro. The base owns
    // it, and this pointer only reaches the fields the family's record does not have.
    registro_ = static_cast<Registro*>(&registro());
    setObjectName(kTelaFatura);
    montaTela();
}

Tfrmmov_conhecimento_transporte_gerar_faturas::~Tfrmmov_conhecimento_transporte_gerar_faturas() =
    default;

void Tfrmmov_conhecimento_transporte_gerar_faturas::montaTela() {
    exibicoes_movimento(*this, {"edtnome_tomador", "edtdata_hora", "edttotal"});
    // The status follows from whether the titles were confirmed, so the user sees it but cannot
    // choose it.
    if (auto* status = qobject_cast<QComboBox*>(campo(QStringLiteral("cbstatus")))) {
        status->setEnabled(false);
    }
    btnfiltrar_ = botao("btnfiltrar", QStringLiteral("Filtrar"));
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(0, btnfiltrar_);
    // This position counts the "Filtrar" button already inserted at the front.
    layoutBotoes()->insertWidget(3, btnexcluir_);
    connect(btnfiltrar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnfiltrarClick(); }); });
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });
    // "Alterar" first says when the invoice is gone, in this window's own words.
    auto* alterar = qobject_cast<QPushButton*>(campo(QStringLiteral("btnalterar")));
    // The window's existing connections to this click go first, or one click would also run the
    // inherited handler. btnalterarFaturaClick calls that handler itself after its check.
    disconnect(alterar, &QPushButton::clicked, this, nullptr);
    connect(alterar, &QPushButton::clicked, this,
            [this] { executa([this] { btnalterarFaturaClick(); }); });
    // The lines come from "Filtrar" only: entering the grid starts none.
    grade(0).novaLinhaAoEntrar = false;
    // "Filtrar" follows "Gravar".
    auto* gravar = campo(QStringLiteral("btngravar"));
    gravar->installEventFilter(this);
    // The filter sees only later changes, so the state at this moment is copied by hand.
    btnfiltrar_->setEnabled(gravar->isEnabled());

    forms::MembroCodigo tomador =
        forms::MembroCodigo::de("tomador", "TOMADOR",
                                "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO "
                                "AND TIPO_TRANSPORTADORA = '2'");
    tomador.semente = "NOME_TOMADOR";
    tomador.consulta = "frmcons_pessoa";
    tomador.cadastro = "frmcad_pessoa";
    tomador.papeis = forms::Transportadoras;
    // Header field first, then the column of the query above that fills it.
    tomador.preenche = {{"NOME_TOMADOR", "NOME"}};
    membros_ = {tomador};
    codigos_ = new forms::CodigosCabecalho(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTelaFatura);
    codigos_->instala(membros_);
}

// Copies each change in "Gravar" to "Filtrar", so no other place has to switch the second button.
// The event still goes on to the base.
bool Tfrmmov_conhecimento_transporte_gerar_faturas::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::EnabledChange && alvo == campo(QStringLiteral("btngravar")) &&
        btnfiltrar_) {
        btnfiltrar_->setEnabled(static_cast<QWidget*>(alvo)->isEnabled());
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

void Tfrmmov_conhecimento_transporte_gerar_faturas::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    btnexcluir_->setEnabled(permite_excluir_tela);
}

// Starting values of a new invoice. TOTAL begins at zero and not null, so an invoice without lines
// still shows an amount.
void Tfrmmov_conhecimento_transporte_gerar_faturas::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("STATUS").setValue(kPendente);
    c.fieldByName("DATA_HORA").setValue(relogio());
    c.fieldByName("TOTAL").setValue(0.0);
}

void Tfrmmov_conhecimento_transporte_gerar_faturas::valida() {
    // A payer that is null, 0 or negative is passed as an empty text, because "0" would look like
    // something typed. Code 15 goes as "15" and passes.
    if (verifica_campo_nao_informado(
            inteiro(cabecalho().fieldByName("TOMADOR")) > 0
                ? QString::number(cabecalho().fieldByName("TOMADOR").asInteger())
                : QString(),
            QStringLiteral("Tomador"))) {
        focaCampo(QStringLiteral("edttomador"));
        // Leaves the operation under way after the focus is back on the payer's field.
        throw Abort();
    }
}

// Adds the CT-es found to the lines already there and removes none, so filtering a second period
// extends the invoice. Nothing reaches the database before the save.
void Tfrmmov_conhecimento_transporte_gerar_faturas::btnfiltrarClick() {
    if (!emEdicao()) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    db::ClientDataSet& linhas = registro().detalhe(0);
    if (c.state() == db::ClientDataSet::State::Edit ||
        c.state() == db::ClientDataSet::State::Insert) {
        c.post();
    }
    const int tomador = inteiro(c.fieldByName("TOMADOR"));
    const db::Field& inicial = c.fieldByName("DATA_INICIAL");
    const db::Field& final = c.fieldByName("DATA_FINAL");
    // Without a payer and both dates there is nothing to search for, and the click ends with no
    // message.
    if (tomador < 1 || inicial.isNull() || final.isNull()) {
        return;
    }
    // Only this exact text chooses the issue date; any other content, blank included, means the
    // delivery date.
    const bool porEmissao = textoFatura(dm->qryempresa.fieldByName("TIPO_GERACAO_FATURA_CTE")) ==
                            QStringLiteral("Emissão do CT-e");
    // The column's name cannot be a parameter, so it is placed in the text, from two fixed names
    // only. What the user typed goes in as parameters.
    db::Statement st(dm->Firebird, QString::fromLatin1(kSqlSelecao)
                                       .arg(porEmissao ? QStringLiteral("EMISSAO_CONHECIMENTO")
                                                       : QStringLiteral("DATA_ENTREGA"))
                                       .toStdString());
    st.param("EMPRESA") = empresa_atual;
    st.param("TOMADOR") = tomador;
    st.param("DATA_INICIAL") = inicial.value();
    st.param("DATA_FINAL") = final.value();
    st.execute();
    linhas.cancel();
    // Series and number together identify a CT-e, since the same number can exist in two series.
    std::set<std::pair<int, int>> presentes;
    int seq = 0;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        presentes.emplace(inteiro(linhas.fieldByName("SERIE_CONHECIMENTO_TRANSPORTE")),
                          inteiro(linhas.fieldByName("NUMERO_CONHECIMENTO_TRANSPORTE")));
        // New lines go on from the highest SEQ, not from the count: with 1, 2 and 5 left after
        // deletions the next is 6, where the count would give 4 and later run into 5.
        seq = std::max(seq, inteiro(linhas.fieldByName("SEQ")));
    }
    // Thousands of lines: added quietly (the total and the grid once, at the end).
    const auto fonte = ui::FonteDados::de(linhas);
    // Held in an optional so that the silence can end before the total and the notice below, not
    // at the end of the method.
    std::optional<ui::FonteDados::Silencio> silencio(std::in_place, *fonte);
    bool novas = false;
    while (st.next()) {
        const std::pair<int, int> cte{st.field(0).asInteger(), st.field(1).asInteger()};
        // The insertion fails both for a CT-e already on the invoice and for one repeated in this
        // result, so one test covers the two.
        if (!presentes.insert(cte).second) {
            continue;  // one row per transported invoice: the CT-e once
        }
        novas = true;
        linhas.append();
        linhas.fieldByName("EMPRESA").setValue(c.fieldByName("EMPRESA").value());
        linhas.fieldByName("NUMERO").setValue(c.fieldByName("NUMERO").value());
        linhas.fieldByName("SEQ").setValue(++seq);
        linhas.fieldByName("SERIE_CONHECIMENTO_TRANSPORTE").setValue(cte.first);
        linhas.fieldByName("NUMERO_CONHECIMENTO_TRANSPORTE").setValue(cte.second);
        // Fields are read by position in kSqlSelecao, where TOTAL is column 8; a column added
        // before it there shifts the numbers used here.
        linhas.fieldByName("VALOR").setValue(arredonda_valor(st.field(8).asDouble()));
        // In the order of columns 2 to 7 of the selection: position 0 takes the issue date from
        // column 2, and position 5 the state from column 7.
        const char* const mostradas[] = {"EMISSAO",
                                         "DESTINATARIO",
                                         "NOME_DESTINATARIO",
                                         "CEP_DESTINATARIO",
                                         "NOME_CIDADE_DESTINATARIO",
                                         "ESTADO_DESTINATARIO"};
        for (int i = 0; i < 6; ++i) {
            linhas.fieldByName(mostradas[i]).setValue(st.field(2 + i));
        }
        linhas.post();
    }
    st.close();
    silencio.reset();
    // With no line added, TOTAL is left alone and the header is not opened for editing.
    if (novas) {
        // The sum covers the whole grid, earlier lines included, and not just the ones added now.
        const db::Value soma = linhas.aggregateByName("SOMA_TOTAL").value();
        c.edit();
        c.fieldByName("TOTAL").setValue(soma.isNull() ? 0.0 : arredonda_valor(soma.asDouble()));
        c.post();
    }
    linhas.first();
    ui::FonteDados::avisaMudanca(linhas);
}

// Fills the receivables values that describe this invoice and answers whether it already has
// titles. podeAlterar and btnexcluirClick want mainly the answer, but calling it replaces those
// values all the same.
bool Tfrmmov_conhecimento_transporte_gerar_faturas::prepara_titulos_fatura(int numero) {
    db::ClientDataSet& c = cabecalho();
    db::ClientDataSet& empresa = dm->qryempresa;
    documento_referencia = QStringLiteral("CT");
    // Document "CT" and series 0 are also what existem_titulos_fatura searches by; if the two
    // places differed, the titles written would not be found again.
    tipo_documento = QStringLiteral("CT");
    cliente_selecionado = inteiro(c.fieldByName("TOMADOR"));
    numero_documento = numero;
    serie_documento = QStringLiteral("0");
    // The titles are dated on the day they are generated, not on the invoice's inclusion date.
    data_emissao_documento = ui::formataData(relogio().date());
    historico_titulo = QStringLiteral("GERAÇÃO DE FATURA Nº ") + QString::number(numero);
    descricao_titulo = textoFatura(empresa.fieldByName("PLANO_CONTAS_CTE_SAIDA"));
    centro_custo_selecionado = inteiro(empresa.fieldByName("CENTRO_CUSTO_CTE_SAIDA"));
    observacao_documento = textoFatura(c.fieldByName("OBSERVACAO"));
    vendedor_selecionado = inteiro(empresa.fieldByName("VENDEDOR_PADRAO_CTE"));
    instrucao_cobranca_selecionada = inteiro(empresa.fieldByName("INSTRUCAO_COBRANCA_CTE_SAIDA"));
    valor_total_documento =
        c.fieldByName("TOTAL").isNull() ? 0.0 : c.fieldByName("TOTAL").asFloat();
    return existem_titulos_fatura(cliente_selecionado, numero);
}

bool Tfrmmov_conhecimento_transporte_gerar_faturas::confirmaFinanceiro() {
    if (!mostra_confirmacao(QStringLiteral("Deseja confirmar e gerar o financeiro?"))) {
        return false;
    }
    // The four settings that prepara_titulos_fatura copies into the titles; left blank, they would
    // give titles with an empty account or code 0.
    const std::pair<const char*, const char*> exigidas[] = {
        {"PLANO_CONTAS_CTE_SAIDA", "> Plano de Contas"},
        {"CENTRO_CUSTO_CTE_SAIDA", "> Centro de Custo"},
        {"INSTRUCAO_COBRANCA_CTE_SAIDA", "> Instrução de Cobrança"},
        {"VENDEDOR_PADRAO_CTE", "> Vendedor"},
    };
    // All the missing ones are gathered before the message, so the user sees the whole list at
    // once.
    QStringList faltam;
    for (const auto& [coluna, linha] : exigidas) {
        if (configuracaoVazia(coluna)) {
            faltam << QString::fromUtf8(linha);
        }
    }
    if (!faltam.isEmpty()) {
        mensagem_restricoes = faltam.join(QLatin1Char('\n'));
        mostra_mensagem(
            QStringLiteral(
                "Para gerar as faturas, é necessário acessar as configurações do sistema e "
                "definir as seguintes configurações: \n\n") +
                mensagem_restricoes,
            true);
    }
    return true;
}

// Called by the record just before its commit, with the invoice written in the open transaction.
// It returns normally when the titles exist and throws SemTitulos when none came out, which makes
// gravaFatura put the status back.
void Tfrmmov_conhecimento_transporte_gerar_faturas::geraTitulos(int numero) {
    // Remembered for aposGravar, which opens the due dates only when the titles were there before
    // this save.
    vencimentosAposGravar_ = prepara_titulos_fatura(numero);
    if (vencimentosAposGravar_) {
        return;  // the titles are there: committed as it is, then shown
    }
    // The payment window starts from this form of payment; it goes back to "Dinheiro" afterwards
    // so the next use does not start as "Crediario".
    forma_pagamento_inicial_receber = QStringLiteral("Crediario");
    abreTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"), this);
    restaura_tela(dm->Firebird, *this);
    forma_pagamento_inicial_receber = QStringLiteral("Dinheiro");
    // Its save wrote the titles into this transaction and committed the invoice with them.
    if (dm->Firebird.defaultTransaction().active()) {
        throw SemTitulos{};
    }
    // A transaction that has ended may have been committed or undone, and only the stored row
    // tells which: invoice found means titles written, not found means both were taken back.
    db::Statement st(
        dm->Firebird,
        "SELECT 1 FROM MOV_CONHECIMENTO_FATURA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    const bool gravada = st.next();
    st.close();
    if (!gravada) {
        throw SemTitulos{};  // its write was refused and took the invoice back with it
    }
}

void Tfrmmov_conhecimento_transporte_gerar_faturas::aposGravar() {
    if (!vencimentosAposGravar_) {
        return;
    }
    // Lowered before the window opens, so one save shows the due dates once.
    vencimentosAposGravar_ = false;
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_vencimentos"),
                       QStringLiteral("Consulta dos Vencimentos"), this);
    restaura_tela(dm->Firebird, *this);
}

// An invoice with titles stays as it is, or its lines and total could stop matching what was
// charged.
void Tfrmmov_conhecimento_transporte_gerar_faturas::podeAlterar() {
    if (prepara_titulos_fatura(registro().numero())) {
        mostra_mensagem(QStringLiteral("Faturas já geradas, não é possível alterar. Verifique..."),
                        true);
    }
}

void Tfrmmov_conhecimento_transporte_gerar_faturas::btnalterarFaturaClick() {
    // The tests run from cheapest to dearest: a number, a saved record, and only then a new
    // reading from the database, which fails if another workstation has deleted the invoice
    // meanwhile.
    const int n = registro().numero();
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        btnlimparClick();
        focaCampo(QStringLiteral("edttomador"));
        mostra_mensagem(
            QStringLiteral("Geração da fatura não informado ou inexistente. Verifique..."), true);
    }
    btnalterarClick();
}

void Tfrmmov_conhecimento_transporte_gerar_faturas::btnexcluirClick() {
    const int n = registro().numero();
    if (n >= 1 && registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado &&
        registro().abre({db::Value(empresa_atual), db::Value(n)}) && prepara_titulos_fatura(n)) {
        // Its titles would be left owed for an invoice that no longer exists.
        mostraGravado();
        mostra_mensagem(QStringLiteral("Faturas já geradas, não é possível excluir. Verifique..."),
                        true);
    }
    // Copied while the header still has its row; exclui() uses them after that row is gone.
    registro_->tomadorExcluido = inteiro(cabecalho().fieldByName("TOMADOR"));
    registro_->numeroExcluido = registro().numero();
    registro_->excluindo = true;
    // Lowers the flag on every way out, a refusal or an exception included. Left up, the next
    // ordinary save would go to exclui() and delete the lines.
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{registro_->excluindo};
    exclui_gravado(QStringLiteral("Desejas realmente excluir a geração da fatura"), "NOME_TOMADOR",
                   QStringLiteral("geração da fatura"));
}

// Makes the window known by name; it has to run before anything asks for the screen by that name.
void registra_tela_gerar_faturas() {
    registerScreen(kTelaFatura, kTituloFatura, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_conhecimento_transporte_gerar_faturas>(pai);
    });
}

}  // namespace zx::transporte
