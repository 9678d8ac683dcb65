/*
 * Turns a customer's open titles into one new debt with its own instalments, in two windows that
 * share JanelaRenegociacao and differ by their TextosRenegociacao. btnfiltrarClick takes the
 * chosen titles, total and rate from the selection window; the save then writes the header,
 * consumes the titles in antesAplicar and has the instalments created in antesConfirmar, all in
 * one transaction. When it fails, aoFalhar reads the titles again. Deleting a debt uses the same
 * save with other steps swapped in. The windows opened on the way read and answer through globals,
 * which are set before abreTela.
 */
#include "finance/receivables/umov_renegociacao_titulo_cliente.h"

#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_seleciona_titulo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/biblioteca_relatorios.h"
#include "common/juros_titulo.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "forms/movimento.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <set>
#include <tuple>

namespace zx::receber {
namespace {


using ChaveReneg = std::tuple<QString, QString, int, int, QString, int>;

// Identifies a title within a company; EMPRESA is left out because the list is read for one
// company only. The order of the parts must match the keys btnfiltrarClick inserts, or the filter
// would match nothing.
ChaveReneg chave_titulo_reneg(db::ClientDataSet& ds) {
    return {ds.fieldByName("CAIXA").asString(), ds.fieldByName("DOCUMENTO").asString(),
            ds.fieldByName("CLIENTE").asInteger(), ds.fieldByName("NUMERO").asInteger(),
            ds.fieldByName("SERIE").asString(), ds.fieldByName("PARCELA").asInteger()};
}

// A title another workstation paid or changed after "Filtrar".
struct SaldoAlterado {
    // Carries the whole label for the message, not just the document: DOCUMENTO "RE",
    // NUMERO_DOCUMENTO "15" and PARCELA "1" give "RE 15/1".
    QString documento;
};

// Built on the first call and shared by the windows of both kinds. The list outlives them, so its
// lambdas capture nothing and work only on what they are passed.
const std::vector<forms::MembroCodigo>& referencias_renegociacao() {
    static const std::vector<forms::MembroCodigo> lista = [] {
        forms::MembroCodigo cliente = forms::MembroCodigo::de("cliente", "CLIENTE", "");
        cliente.semente = "NOME_CLIENTE";
        cliente.consulta = "frmcons_pessoa";
        cliente.cadastro = "frmcad_pessoa";
        cliente.papeis = forms::Clientes;
        cliente.proprio = [](forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
            cliente_cabecalho(c, codigo, digitado);
        };
        return std::vector<forms::MembroCodigo>{
            cliente, forms::membro_vendedor(), forms::membro_instrucao_cobranca(), forms::membro_centro_custo(),
            forms::membro_plano_contas([](const forms::LinhaCodigo& r, bool, db::ClientDataSet&) {
                // The account typed or picked must pass teste_plano_receita, so this test decides
                // which accounts the header accepts.
                return forms::teste_plano_receita(r);
            })};
    }();
    return lista;
}

}  // namespace

// The family's record over the debt's table, keeping the number the save took and running the
// window's own steps inside the save's transaction.
class JanelaRenegociacao::Registro : public forms::RegistroMovimento {
public:
    Registro(forms::DeclaracaoMovimento d) : forms::RegistroMovimento(dm->Firebird, std::move(d)) {
        // The handler the base class installed is kept and runs first; the number is read after
        // it, so a change it makes to NUMERO is seen.
        auto antes = provedorCabecalho().beforeUpdateRecord;
        provedorCabecalho().beforeUpdateRecord = [this, antes](db::Provider& p, db::DeltaRecord& delta,
                                                               db::UpdateKind k, bool& aplicado) {
            antes(p, delta, k, aplicado);
            // A deletion brings no new values, so numeroGravado is left alone then.
            if (k != db::UpdateKind::Delete) {
                numeroGravado = delta.newValue("NUMERO").asInteger();
            }
        };
    }
    // Adds to the base save the handling of failure. A SaldoAlterado is explained to the user and
    // becomes a plain false; any other exception, including the Abort thrown by antesConfirmar, is
    // passed on after the titles are read again.
    bool grava() override {
        bool gravado = false;
        try {
            gravado = forms::RegistroMovimento::grava(extras, etapas);
        } catch (const SaldoAlterado& e) {
            // The list is reloaded before the message appears, so the grid behind it already shows
            // the current balances.
            falhou();
            mostra_mensagem(QStringLiteral("O Título ") + e.documento +
                            QStringLiteral(" foi Pago ou Alterado depois de Filtrado. Nada foi Gravado.\n\n"
                                           "Filtre os Títulos Novamente. Verifique..."));
            return false;
        } catch (...) {
            falhou();
            throw;
        }
        if (!gravado) {
            // A save refused without an exception needs the same reload, because the titles may
            // have been changed in memory by then.
            falhou();
        }
        return gravado;
    }
    // The titles were consumed in memory inside the save: once it is undone they are read again.
    std::function<void()> aoFalhar;

private:
    void falhou() {
        if (aoFalhar) {
            aoFalhar();
        }
    }

public:

    // Known once the header record is being written, which comes before the titles. Both the step
    // that links the titles and the one that creates the instalments rely on it.
    int numeroGravado = 0;
    // Datasets saved together with the header, in this order. The pointers do not own them, so the
    // datasets must live until the save ends.
    std::vector<db::ClientDataSet*> extras;
    EtapasGravacao etapas;
};

JanelaRenegociacao::Registro& JanelaRenegociacao::reg() { return *registro_; }

namespace {

// Builds the declaration from the texts alone, so the constructor can call it before any member
// exists.
forms::DeclaracaoJanelaMovimento declara(const TextosRenegociacao& t) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = t.tela;
    d.registro.tabela = t.tabela.toStdString();
    d.registro.numero_gerador = true;
    // The table name is put in as text because SQL does not take a table as a parameter; it comes
    // from the fixed texts at the end of the file. The outer joins keep a debt readable when a
    // code it refers to is gone.
    d.registro.sql_cabecalho = QStringLiteral(R"sql(SELECT R.EMPRESA, R.NUMERO, R.CLIENTE, CAST(CL.NOME AS VARCHAR(80)) NOME_CLIENTE,
       R.EMISSAO, R.VALOR, R.TAXA_JUROS_MENSAL, R.DATA_CALCULO_JUROS, R.VENDEDOR,
       CAST(VE.NOME AS VARCHAR(80)) NOME_VENDEDOR, R.INSTRUCAO_COBRANCA,
       CAST(IC.DESCRICAO AS VARCHAR(50)) DESCRICAO_INSTRUCAO_COBRANCA, R.CENTRO_CUSTO,
       CAST(CC.DESCRICAO AS VARCHAR(50)) DESCRICAO_CENTRO_CUSTO, R.PLANO_CONTAS,
       CAST(PC.DESCRICAO AS VARCHAR(50)) DESCRICAO_PLANO_CONTAS, R.OBSERVACAO
  FROM %1 R
  LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
  LEFT OUTER JOIN CAD_PESSOA VE ON VE.CADASTRO = R.VENDEDOR
  LEFT OUTER JOIN CAD_INSTRUCAO_COBRANCA IC ON IC.EMPRESA = R.EMPRESA AND IC.CADASTRO = R.INSTRUCAO_COBRANCA
  LEFT OUTER JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = R.EMPRESA AND CC.CADASTRO = R.CENTRO_CUSTO
  LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = R.EMPRESA AND PC.CADASTRO = R.PLANO_CONTAS
 WHERE R.EMPRESA = :EMPRESA
   AND R.NUMERO = :NUMERO)sql")
                                  .arg(t.tabela)
                                  .toStdString();
    d.titulo = t.titulo;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    // None of these fields is declared mandatory; the required ones are tested in verificaCampos,
    // which Filtrar also runs before any save.
    d.cabecalho = {
        ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70),
        ui::edit("edtnome_cliente", QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 300),
        ui::edit("edtemissao", QStringLiteral("Emissão"), "EMISSAO", 90).comFormato(data),
        ui::edit("edtvendedor", QStringLiteral("Vendedor"), "VENDEDOR", 70),
        ui::edit("edtnome_vendedor", QStringLiteral("Nome do Vendedor"), "NOME_VENDEDOR", 300),
        ui::edit("edtinstrucao_cobranca", QStringLiteral("Inst. Cobrança"), "INSTRUCAO_COBRANCA", 70),
        ui::edit("edtdescricao_instrucao_cobranca", QStringLiteral("Descrição da Instrução de Cobrança"),
                 "DESCRICAO_INSTRUCAO_COBRANCA", 300),
        ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 70),
        ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"), "DESCRICAO_CENTRO_CUSTO",
                 300),
        ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110),
        ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO_PLANO_CONTAS",
                 300),
        ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 400).maiusculas(),
        ui::edit("edttaxa_juros_mensal", QStringLiteral("Taxa de Juros de"), "TAXA_JUROS_MENSAL", 70)
            .comFormato(valor),
        ui::edit("edtdata_calculo_juros", QStringLiteral("%, Calculado até"), "DATA_CALCULO_JUROS", 90)
            .comFormato(data),
        ui::edit("edtvalor", QStringLiteral("Total ==>"), "VALOR", 100).comFormato(valor),
    };
    d.item = t.item_exclusao;
    d.pergunta_inclusao = t.nao_salvo;
    d.pergunta_alteracao = t.alterado;
    return d;
}

}  // namespace

// The base class is initialised before t_, so declara can read textos twice before it is moved
// away. After that only t_ holds the texts.
JanelaRenegociacao::JanelaRenegociacao(TextosRenegociacao textos, QWidget* pai)
    : forms::JanelaMovimento(declara(textos), std::make_unique<Registro>(declara(textos).registro), pai),
      t_(std::move(textos)) {
    // The base class owns the record handed to it; this is the same object under its own type,
    // kept to reach extras, etapas and numeroGravado.
    registro_ = static_cast<Registro*>(&registro());
    setObjectName(t_.tela);
    dsptitulos_ = std::make_unique<db::Provider>(dm->Firebird, "MOV_CONTAS_RECEBER");
    const QString s = t_.sufixo;
    // One query serves two lists. NUMERO 15 with CLIENTE 0 and LIVRES 0 gives the titles consumed
    // by debt 15; NUMERO -1 with CLIENTE 7 and LIVRES 1 gives customer 7's titles that have a
    // balance and belong to no debt. %1 is the column suffix and %2 the end of the sort order. The
    // three NULL casts only reserve columns, which calculaTitulo fills.
    dsptitulos_->setSql(QStringLiteral(R"sql(SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA,
       R.NUMERO_DOCUMENTO, R.EMISSAO, R.VENCIMENTO, R.VALOR, R.SITUACAO_TITULO, R.SALDO, R.SALDO_LIQUIDO,
       R.ULTIMA_DATA_PAGAMENTO, R.NUMERO_%1, R.VALOR_%1, R.JUROS_%1, R.SALDO_%1,
       SUM(I.VALOR_PAGO) VALOR_PAGO, SUM(I.DESCONTO_CONCEDIDO) DESCONTO_CONCEDIDO, SUM(I.JUROS_PAGO) JUROS_PAGO,
       CAST(NULL AS INTEGER) DIAS_ATRAZO, CAST(NULL AS DOUBLE PRECISION) JUROS_ATUAL,
       CAST(NULL AS DOUBLE PRECISION) SALDO_ATUAL
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN MOV_IT_CONTAS_RECEBER I
    ON I.EMPRESA = R.EMPRESA AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE
   AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA
 WHERE R.EMPRESA = :EMPRESA
   AND (R.NUMERO_%1 = :NUMERO
        OR (R.CLIENTE = :CLIENTE AND R.NUMERO_%1 IS NULL AND R.SALDO > 0 AND :LIVRES = 1))
 GROUP BY R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA, R.NUMERO_DOCUMENTO,
       R.EMISSAO, R.VENCIMENTO, R.VALOR, R.SITUACAO_TITULO, R.SALDO, R.SALDO_LIQUIDO, R.ULTIMA_DATA_PAGAMENTO,
       R.NUMERO_%1, R.VALOR_%1, R.JUROS_%1, R.SALDO_%1
 ORDER BY R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, %2)sql")
                            .arg(s, t_.ordem_titulos)
                            .toStdString());
    // Updates find the row by key alone and do not compare the old values, so the balance check in
    // antesAplicar is what notices a title changed by somebody else.
    dsptitulos_->setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
    cdstitulos_ = std::make_unique<db::ClientDataSet>();
    cdstitulos_->setProvider(dsptitulos_.get());
    // Loads the whole list at once, so the loop that consumes the titles sees them all.
    cdstitulos_->setPacketRecords(-1);
    cdstitulos_->onCalcFields = [this](db::ClientDataSet& ds) { calculaTitulo(ds); };
    registra_tratamento_erro(*cdstitulos_);
    // The titles go right after the header in the save, which gives them index 1 in antesAplicar.
    reg().extras = {cdstitulos_.get()};
    // The list shows the titles as they stand now.
    reg().aoFalhar = [this] {
        cdstitulos_->refresh();
        modelo_->recarrega();
    };
    reg().etapas.antesAplicar = [this, s](std::size_t i) {
        // Index 0 is the header. By index 1 it has been written and numeroGravado holds the final
        // number to put in the titles.
        if (i != 1) {
            return;
        }
        // Consumed with the balance shown: a title paid or changed since "Filtrar" stops the save.
        db::ClientDataSet& ds = *cdstitulos_;
        // Reads in the default transaction, the one the save writes in, so the check and the
        // update of the titles belong to the same unit.
        db::Statement st(dm->Firebird,
                         "SELECT SALDO, NUMERO_" + s.toStdString() +
                             " FROM MOV_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND "
                             "DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO AND SERIE = :SERIE "
                             "AND PARCELA = :PARCELA",
                         &dm->Firebird.defaultTransaction());
        // By key: a posted edit may move the cursor.
        static const char* const kChave = "CAIXA;DOCUMENTO;CLIENTE;NUMERO;SERIE;PARCELA";
        std::vector<std::vector<db::Value>> chaves;
        for (ds.first(); !ds.eof(); ds.next()) {
            chaves.push_back({ds.fieldByName("CAIXA").value(), ds.fieldByName("DOCUMENTO").value(),
                              ds.fieldByName("CLIENTE").value(), ds.fieldByName("NUMERO").value(),
                              ds.fieldByName("SERIE").value(), ds.fieldByName("PARCELA").value()});
        }
        for (const auto& chave : chaves) {
            if (!ds.locate(kChave, chave)) {
                continue;
            }
            // A title already linked to a debt was consumed earlier and must not have its kept
            // figures overwritten.
            if (!ds.fieldByName("NUMERO_" + s.toStdString()).isNull()) {
                continue;
            }
            for (const char* c : {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
                st.param(c) = ds.fieldByName(c).value();
            }
            st.execute();
            // The title must still exist, still be free and still have the balance shown. If the
            // list showed 150.00 and a payment left 120.00 in the table, the save stops. Both
            // sides are rounded first, so a tiny floating-point difference does not count as a
            // change.
            const bool igual = st.next() && st.field(1).isNull() &&
                               arredonda_valor(st.field(0).asDouble()) == arredonda_valor(ds.fieldByName("SALDO").asFloat());
            st.close();
            if (!igual) {
                throw SaldoAlterado{ds.fieldByName("DOCUMENTO").asString() + QStringLiteral(" ") +
                                    ds.fieldByName("NUMERO_DOCUMENTO").asString() + QStringLiteral("/") +
                                    ds.fieldByName("PARCELA").asString()};
            }
            // The three figures are copied before the edit. Writing the link and a zero balance
            // changes what calculaTitulo works out, so reading JUROS_ATUAL or SALDO_ATUAL later
            // would not give the amounts the user accepted.
            const double saldo = arredonda_valor(ds.fieldByName("SALDO").asFloat());
            const double juros = arredonda_valor(ds.fieldByName("JUROS_ATUAL").asFloat());
            const double atual = arredonda_valor(ds.fieldByName("SALDO_ATUAL").asFloat());
            ds.edit();
            // Keeps the state at the moment of consumption beside the title. With SALDO 100.00,
            // JUROS_ATUAL 5.00 and SALDO_ATUAL 105.00, the suffixed columns get 100.00, 5.00 and
            // 105.00, and only then is SALDO set to zero.
            ds.fieldByName("VALOR_" + s.toStdString()).setValue(saldo);
            ds.fieldByName("JUROS_" + s.toStdString()).setValue(juros);
            ds.fieldByName("SALDO_" + s.toStdString()).setValue(atual);
            // Links the title to the debt. From here on calculaTitulo shows the kept figures, and
            // carrega_titulos_vinculados finds the title by this number.
            ds.fieldByName("NUMERO_" + s.toStdString()).setValue(reg().numeroGravado);
            // With no balance left the title no longer meets the SALDO > 0 condition and is not
            // offered for another debt.
            ds.fieldByName("SALDO").setValue(0.0);
            ds.fieldByName("SALDO_LIQUIDO").setValue(0.0);
            // Only one of the two windows changes the title's situation, to the one set in the
            // company record; with no company row it becomes null.
            if (t_.consome_situacao) {
                db::Statement e(dm->Firebird, "SELECT SITUACAO_RENEGOCIACAO_TITULO FROM CAD_EMPRESA WHERE CADASTRO = :E",
                                &dm->Firebird.defaultTransaction());
                e.param("E") = empresa_atual;
                e.execute();
                ds.fieldByName("SITUACAO_TITULO").setValue(e.next() ? e.field(0) : db::Value());
                e.close();
            }
            ds.post();
        }
    };
    // The new instalments are written by the payment condition into this same transaction and
    // committed with it; leaving it without titles undoes the whole debt.
    reg().etapas.antesConfirmar = [this] {
        db::ClientDataSet& c = cabecalho();
        const int numero = reg().numeroGravado;
        // From here to the abreTela below, the globals are the input of the payment condition
        // window and must all be set before it opens.
        numero_documento = numero;
        documento_referencia = t_.documento;
        tipo_documento = t_.documento;
        cliente_selecionado = c.fieldByName("CLIENTE").asInteger();
        // The same series is fixed in the DELETE of btnexcluirClick; changing one without the
        // other would leave payments of the new instalments behind.
        serie_documento = QStringLiteral("1");
        // The instalments start either from today or from the header's issue date, depending on
        // the window.
        data_emissao_documento =
            ui::formataData(t_.emissao_hoje ? relogio().date() : c.fieldByName("EMISSAO").asDate());
        valor_total_documento = c.fieldByName("VALOR").asFloat();
        historico_titulo = t_.referencia + QString::number(numero);
        observacao_documento = c.fieldByName("OBSERVACAO").asString();
        descricao_titulo = c.fieldByName("PLANO_CONTAS").asString();
        centro_custo_selecionado = c.fieldByName("CENTRO_CUSTO").asInteger();
        vendedor_selecionado = c.fieldByName("VENDEDOR").asInteger();
        instrucao_cobranca_selecionada = c.fieldByName("INSTRUCAO_COBRANCA").asInteger();
        abreTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"), this);
        restaura_tela(dm->Firebird, *this);
        // The payment condition window is expected to end the save's transaction itself. One still
        // active on return means the instalments were not confirmed.
        bool gravado = !dm->Firebird.defaultTransaction().active();
        if (gravado) {
            // A refused write of the instalments rolled the whole save back before it closed.
            db::Statement st(dm->Firebird, "SELECT 1 FROM " + t_.tabela.toStdString() +
                                               " WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
            st.param("EMPRESA") = empresa_atual;
            st.param("NUMERO") = numero;
            st.execute();
            // An ended transaction may have been committed or rolled back, so the header is looked
            // up again: only a commit leaves its row in the table.
            gravado = st.next();
            st.close();
        }
        if (!gravado) {
            mostra_mensagem(QStringLiteral("Nenhum Título foi Gerado: nada foi Gravado e os Títulos do Cliente "
                                           "Continuam como Estavam. Verifique..."));
            // Leaves through the catch-all in Registro::grava, which reloads the titles and passes
            // the Abort on.
            throw Abort();
        }
    };
    // Called last because the grid's model is built on cdstitulos_, which has to exist first.
    montaTela();
}

JanelaRenegociacao::~JanelaRenegociacao() = default;

void JanelaRenegociacao::montaTela() {
    // Besides the descriptions, the rate and the calculation date are closed to typing: both come
    // from the selection window, and the interest shown has to agree with them.
    for (const char* nome : {"edtnome_cliente", "edtnome_vendedor", "edtdescricao_instrucao_cobranca",
                             "edtdescricao_centro_custo", "edtdescricao_plano_contas", "edttaxa_juros_mensal",
                             "edtdata_calculo_juros"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    auto* grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("dbgtitulos"));
    modelo_ = new ui::ModeloGrade(*cdstitulos_, grade);
    modelo_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc"), {}, true},
                            {"NUMERO_DOCUMENTO", QStringLiteral("Número"), {}, true},
                            {"PARCELA", QStringLiteral("Parc"), {}, true},
                            {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                            {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
                            {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
                            {"ULTIMA_DATA_PAGAMENTO", QStringLiteral("Data Pagto"), {}, true},
                            {"VALOR_PAGO", QStringLiteral("Valor Pago"), QStringLiteral(",0.00"), true},
                            {"JUROS_PAGO", QStringLiteral("Juros Pago"), QStringLiteral(",0.00"), true},
                            {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), QStringLiteral(",0.00"), true},
                            {"DIAS_ATRAZO", QStringLiteral("Atrazo"), {}, true},
                            {"JUROS_ATUAL", QStringLiteral("Juros Atual"), QStringLiteral(",0.00"), true},
                            {"SALDO_ATUAL", QStringLiteral("Saldo Atual"), QStringLiteral(",0.00"), true}});
    grade->setModel(modelo_);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Places the grid just before the last item of the window's layout.
    layoutJanela()->insertWidget(layoutJanela()->count() - 1, grade);
    for (const auto& [nome, texto, acao] :
         std::initializer_list<std::tuple<const char*, QString, void (JanelaRenegociacao::*)()>>{
             {"btnfiltrar", QStringLiteral("Filtrar"), &JanelaRenegociacao::btnfiltrarClick},
             {"btnimprimir", QStringLiteral("Imprimir"), &JanelaRenegociacao::btnimprimirClick},
             {"btnexcluir", QStringLiteral("Excluir"), &JanelaRenegociacao::btnexcluirClick}}) {
        QPushButton* b = botao(nome, texto);
        // Every button goes in at position 2 and pushes the earlier ones to the right, so they end
        // up in the reverse of the list: Excluir, Imprimir, Filtrar.
        layoutBotoes()->insertWidget(2, b);
        // The action is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(b, &QPushButton::clicked, this, [this, acao = acao] { executa([this, acao] { (this->*acao)(); }); });
    }
    // Lookups and registrations act only on a debt being entered.
    codigos_ = new forms::CodigosCabecalho(
        this, cabecalho(),
        [this] { return reg().estado() != forms::RegistroJanelaMovimento::Estado::Gravado && permite_gravar_tela; },
        t_.tela);
    codigos_->instala(referencias_renegociacao());
    liga_teclas_consulta_movimento(*this);
    // Makes the list follow the header: opening a stored debt loads the titles it consumed, and a
    // new or empty one asks for number 0, which stands for no debt. The handler already installed
    // still runs first.
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        carrega_titulos_vinculados(reg().estado() == forms::RegistroJanelaMovimento::Estado::Gravado && !ds.isEmpty()
                                       ? ds.fieldByName("NUMERO").asInteger()
                                       : 0);
    };
}

void JanelaRenegociacao::showEvent(QShowEvent* e) {
    // Only the first show prepares the globals. Unlike the receipt window, this one keeps a number
    // left in numero_documento and merely turns a negative one into 0.
    if (!mostrada_) {
        mostrada_ = true;
        filtro_relatorio.clear();
        numero_documento = std::max(numero_documento, 0);
    }
    forms::JanelaMovimento::showEvent(e);
}

void JanelaRenegociacao::carrega_titulos_vinculados(int numero) {
    cdstitulos_->close();
    // The filter set by btnfiltrarClick would otherwise stay and hide the titles of the debt being
    // opened, as it lets through only the keys picked then.
    cdstitulos_->onFilterRecord = nullptr;
    cdstitulos_->setFiltered(false);
    dsptitulos_->param("EMPRESA") = empresa_atual;
    dsptitulos_->param("NUMERO") = numero;
    // With LIVRES at 0 the second half of the condition is off, so only the titles linked to the
    // number come back.
    dsptitulos_->param("CLIENTE") = 0;
    dsptitulos_->param("LIVRES") = 0;
    cdstitulos_->open();
    if (modelo_) {
        modelo_->recarrega();
    }
}

// Fills the three calculated columns in one of two ways: a title linked to a debt shows the
// figures kept when it was consumed, a free one is worked out with the header's rate and date.
void JanelaRenegociacao::calculaTitulo(db::ClientDataSet& ds) {
    const std::string s = t_.sufixo.toStdString();
    db::ClientDataSet& c = cabecalho();
    if (ds.fieldByName("NUMERO_" + s).asInteger() >= 1) {
        const QDate emissao = c.active() ? c.fieldByName("EMISSAO").asDate() : QDate();
        const QDate venc = ds.fieldByName("VENCIMENTO").asDate();
        // Counts from the due date to the debt's issue date: due on 10 March and issued on 25
        // March gives 15 days. A missing date or a due date not yet passed leaves the column empty
        // instead of showing 0 or a negative number.
        const qint64 dias = emissao.isValid() && venc.isValid() ? venc.daysTo(emissao) : 0;
        ds.fieldByName("DIAS_ATRAZO").setValue(dias >= 1 ? db::Value(static_cast<int>(dias)) : db::Value());
        ds.fieldByName("JUROS_ATUAL").setValue(ds.fieldByName("JUROS_" + s).asFloat());
        ds.fieldByName("SALDO_ATUAL").setValue(ds.fieldByName("SALDO_" + s).asFloat());
        return;
    }
    // Depends on the header, so the rate and calculation date must be stored there before the list
    // is opened. With the header closed it works with an invalid date and a rate of 0.
    const JurosTitulo j = calcula_juros_titulo(
        ds.fieldByName("SALDO").asFloat(), ds.fieldByName("VENCIMENTO").asDate(),
        ds.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate(), c.active() ? c.fieldByName("DATA_CALCULO_JUROS").asDate() : QDate(),
        c.active() ? c.fieldByName("TAXA_JUROS_MENSAL").asFloat() : 0.0, dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger());
    ds.fieldByName("DIAS_ATRAZO").setValue(j.dias_atrazo >= 1 ? db::Value(j.dias_atrazo) : db::Value());
    ds.fieldByName("JUROS_ATUAL").setValue(j.juros_atual);
    ds.fieldByName("SALDO_ATUAL").setValue(j.saldo_atual);
}

// Shared by Filtrar and the save. The first field that fails gets the focus and Abort ends the
// action, so callers can go on as if all were filled.
void JanelaRenegociacao::verificaCampos() {
    db::ClientDataSet& c = cabecalho();
    const auto exige = [&](const char* campo, const char* controle, const QString& legenda) {
        // A code of "0" counts as not filled, because these columns hold codes and 0 refers to no
        // record.
        if (verifica_campo_nao_informado(c.fieldByName(campo).asString().trimmed() == QLatin1String("0")
                                              ? QString()
                                              : c.fieldByName(campo).asString().trimmed(),
                                          legenda)) {
            focaCampo(QString::fromLatin1(controle));
            throw Abort();
        }
    };
    exige("CLIENTE", "edtcliente", QStringLiteral("Cliente"));
    if (!c.fieldByName("EMISSAO").asDate().isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        focaCampo(QStringLiteral("edtemissao"));
        throw Abort();
    }
    exige("VENDEDOR", "edtvendedor", QStringLiteral("Vendedor"));
    exige("INSTRUCAO_COBRANCA", "edtinstrucao_cobranca", QStringLiteral("Instrução de Cobrança"));
    exige("CENTRO_CUSTO", "edtcentro_custo", QStringLiteral("Centro de Custo"));
    exige("PLANO_CONTAS", "edtplano_contas", QStringLiteral("Plano de Contas"));
}

void JanelaRenegociacao::valida() { verificaCampos(); }

void JanelaRenegociacao::btnfiltrarClick() {
    db::ClientDataSet& c = cabecalho();
    // A stored debt is never changed: its list stays the titles it consumed.
    if (reg().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
        return;
    }
    // The customer must be known before its titles can be offered, and a failure here leaves by
    // exception before anything is changed.
    verificaCampos();
    if (c.state() == db::ClientDataSet::State::Edit || c.state() == db::ClientDataSet::State::Insert) {
        // What was typed so far is posted before the selection window opens; the method goes back
        // to edit only to store the result.
        c.post();
    }
    filtro_relatorio.clear();
    // The selection window has to set this itself, so closing it without confirming leaves the
    // debt and its list as they were.
    confirmado = false;
    cliente_selecionado = c.fieldByName("CLIENTE").asInteger();
    abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), this);
    restaura_tela(dm->Firebird, *this);
    filtro_relatorio.clear();
    if (!confirmado) {
        return;
    }
    c.edit();
    c.fieldByName("VALOR").setValue(arredonda_valor(valor_saldo));
    // Despite its name, the global is stored here as the monthly rate, which calculaTitulo then
    // hands to calcula_juros_titulo.
    c.fieldByName("TAXA_JUROS_MENSAL").setValue(arredonda_valor(valor_juros_calculado));
    c.fieldByName("DATA_CALCULO_JUROS").setValue(data_pagamento);
    // Posted before the list is opened again, because calculaTitulo reads the rate and date from
    // the header as the rows load.
    c.post();
    // The picked titles by their keys, read with parameters.
    auto escolhidos = std::make_shared<std::set<ChaveReneg>>();
    for (const ChaveTituloReceber& k : titulos_selecionados) {
        escolhidos->insert({k.caixa, k.documento, k.cliente, k.numero, k.serie, k.parcela});
    }
    cdstitulos_->close();
    dsptitulos_->param("EMPRESA") = empresa_atual;
    // No debt is meant by -1, so the list is made only of the customer's free titles.
    dsptitulos_->param("NUMERO") = -1;
    dsptitulos_->param("CLIENTE") = cliente_selecionado;
    dsptitulos_->param("LIVRES") = 1;
    // The query brings all the customer's free titles and this keeps the picked ones: with five
    // open and two picked, five are read and two are seen. The save walks the filtered list, so
    // this also decides which titles are consumed. The set is shared because the filter stays
    // installed after this method ends.
    cdstitulos_->onFilterRecord = [escolhidos](db::ClientDataSet& ds) { return escolhidos->count(chave_titulo_reneg(ds)) > 0; };
    cdstitulos_->setFiltered(true);
    cdstitulos_->open();
    // The three loops depend on their order. All the columns are first made updatable, then the
    // keys also get a place in the WHERE, and last the sums and calculated columns are taken out,
    // since they are not columns of the titles table.
    for (int i = 0; i < cdstitulos_->fieldCount(); ++i) {
        cdstitulos_->field(i).setProviderFlags(db::pfInUpdate);
    }
    for (const char* k : {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
        cdstitulos_->fieldByName(k).setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
    }
    for (const char* k : {"VALOR_PAGO", "DESCONTO_CONCEDIDO", "JUROS_PAGO", "DIAS_ATRAZO", "JUROS_ATUAL", "SALDO_ATUAL"}) {
        cdstitulos_->fieldByName(k).setProviderFlags(0);
    }
    cdstitulos_->first();
    modelo_->recarrega();
}

// Refuses in all cases: a closed debt has already consumed titles and created instalments, so the
// user is told so and Abort stops the change.
void JanelaRenegociacao::podeAlterar() {
    mostra_mensagem(t_.alterar_antes + cabecalho().fieldByName("NOME_CLIENTE").asString() + t_.alterar_depois);
    focaCampo(QStringLiteral("edtcliente"));
    throw Abort();
}

void JanelaRenegociacao::antesGravar() {
    // Asked before the save begins, so a refusal ends with nothing written.
    if (!mostra_confirmacao(t_.pergunta_gravar + cabecalho().fieldByName("NOME_CLIENTE").asString() +
                            QStringLiteral(" ?"))) {
        throw Abort();
    }
    if (reg().estado() != forms::RegistroJanelaMovimento::Estado::Gravado) {
        return;
    }
}

// The family stores only from "Gravar" with the focus, which the payment condition hands
// back when it closes: the debt's papers follow at once, the term and the print options.
void JanelaRenegociacao::aposGravar() { btnimprimirClick(); }

// Also called after a save. The debt is opened again from the database before printing, so the
// papers follow what was stored and not what is on the screen.
void JanelaRenegociacao::btnimprimirClick() {
    db::ClientDataSet& c = cabecalho();
    const int numero = reg().numero();
    // The number is tested first, so a record without one does not reach the query.
    if (numero < 1 || !reg().abre({db::Value(empresa_atual), db::Value(numero)}) || c.isEmpty()) {
        mostra_mensagem(t_.impressao_inexistente);
        btnlimparClick();
        return;
    }
    const int cliente = c.fieldByName("CLIENTE").asInteger();
    // These globals tell the print options window which document to print; they are set before the
    // term's question because both prints use the same debt.
    documento_referencia = tipo_documento = t_.documento;
    cliente_selecionado = cliente;
    numero_documento = numero;
    serie_documento = QStringLiteral("1");
    if (t_.termo && mostra_confirmacao(QStringLiteral("Desejas Imprimir o Termo da Renegociação da Dívida ?"))) {
        carrega_dll_relatorios();
        // If the report library did not load or lacks the routine, the term is skipped and the
        // print options still open.
        if (handle_dll_impressao) {
            if (auto* r = reinterpret_cast<imprime_termo_renegociacao_divida_t*>(
                    rotina_dll_relatorios("imprime_termo_renegociacao_divida"))) {
                r(numero, cliente);
            }
        }
    }
    cobranca_13_salario = false;
    abreTela(QStringLiteral("frmmov_contas_receber_opcao_impressao"), this);
    restaura_tela(dm->Firebird, *this);
}

// Removes the debt together with the payments and cheques of its instalments in one save. The user
// confirms twice, first the deletion and then the window about the cheques; giving up at either
// point clears the screen with nothing deleted.
void JanelaRenegociacao::btnexcluirClick() {
    db::ClientDataSet& c = cabecalho();
    const int numero = reg().numero();
    // Opened again from the database so that the deletion acts on the stored row, and one already
    // removed elsewhere ends with the warning.
    if (numero < 1 || reg().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !reg().abre({db::Value(empresa_atual), db::Value(numero)}) || c.isEmpty()) {
        mostra_aviso_exclusao_invalida(t_.item_exclusao);
        btnlimparClick();
        return;
    }
    // Name and customer are copied now because the header row is deleted further down, while the
    // save step still needs the customer.
    const QString nome = c.fieldByName("NOME_CLIENTE").asString();
    const int cliente = c.fieldByName("CLIENTE").asInteger();
    mostra_mensagem(t_.aviso_exclusao + nome + QStringLiteral("\n") + t_.fim_aviso_exclusao);
    if (!confirma_exclusao(t_.pergunta_exclusao, nome)) {
        btnlimparClick();
        return;
    }
    documento_referencia = tipo_documento = t_.documento;
    cliente_selecionado = cliente;
    numero_documento = numero;
    serie_documento = QStringLiteral("1");
    tipo_movimento_cheque = QStringLiteral("Venda/Receita");
    // Reset so that only an explicit confirmation in the cheque window lets the deletion go on.
    confirmado = false;
    abreTela(QStringLiteral("frmcons_situacao_cheque_contas_receber"), this);
    restaura_tela(dm->Firebird, *this);
    if (!confirmado) {
        btnlimparClick();
        return;
    }
    // The new titles' payments go first, so their own triggers take the statement lines back.
    EtapasGravacao etapas;
    etapas.antesAplicar = [this, cliente, numero](std::size_t i) {
        // Index 0 is the header, so this runs before the debt's own row is deleted. The other
        // datasets need no step here.
        if (i != 0) {
            return;
        }
        db::Statement st(dm->Firebird,
                         "DELETE FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = :DOC AND "
                         "DOCUMENTO = :DOC AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO AND SERIE = '1'",
                         &dm->Firebird.defaultTransaction());
        st.param("EMPRESA") = empresa_atual;
        // The debt's instalments carry its document code both as CAIXA and as DOCUMENTO, so one
        // parameter fills both conditions: "RE" for a renegotiation, "FE" for a closing.
        st.param("DOC") = t_.documento;
        st.param("CLIENTE") = cliente;
        st.param("NUMERO") = numero;
        st.execute();
    };
    // The customer cheques that paid any of the new instalments go with it.
    db::ClientDataSet& cheques = dm->cdscheque_recebido_aux;
    cheques.close();
    define_chave_titulo(dm->MOV_CHEQUE_RECEBIDO_AUX);
    // The range from 0 to 99999999 is meant to take in the cheques of all the instalments, not of
    // a single one.
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_INICIAL") = 0;
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_FINAL") = 99999999;
    cheques.open();
    // Takes the first row until none is left, because a deletion shortens the list under the
    // cursor. The rows leave the table only when the save applies them.
    while (!cheques.isEmpty()) {
        cheques.first();
        cheques.deleteRecord();
    }
    c.deleteRecord();
    // The cheques take the place of the titles for this save, so the titles list is not written by
    // it.
    reg().extras = {&cheques};
    // The usual steps wait in the local variable meanwhile. Left in place, they would try to
    // consume titles and open the payment condition window during a deletion.
    std::swap(reg().etapas, etapas);
    // Puts the usual steps and the titles list back. It must run both after a normal return and
    // after an exception, or the next save would delete payments instead of consuming titles.
    const auto repoe = [&] {
        std::swap(reg().etapas, etapas);
        reg().extras = {cdstitulos_.get()};
        cheques.close();
    };
    try {
        reg().grava();
    } catch (...) {
        repoe();
        throw;
    }
    repoe();
    btnlimparClick();
}

namespace {

// Leaves consome_situacao, emissao_hoje, termo and ordem_titulos at the defaults of
// TextosRenegociacao; textos_fechamento sets them itself.
TextosRenegociacao textos_renegociacao() {
    TextosRenegociacao t;
    t.tela = QStringLiteral("frmmov_renegociacao_titulo_cliente");
    t.titulo = QStringLiteral("Renegociação dos Títulos do Cliente");
    t.tabela = QStringLiteral("MOV_RENEGOCIACAO_TITULO");
    // More than a label: it is the document code given to the payment condition window and the one
    // the deletion searches by, so changing it would cut off the debts already stored.
    t.documento = QStringLiteral("RE");
    // Completes column names of the titles table, such as NUMERO_RENEGOCIACAO_TITULO and
    // SALDO_RENEGOCIACAO_TITULO, so it has to match the database exactly.
    t.sufixo = QStringLiteral("RENEGOCIACAO_TITULO");
    // The debt's number is added at the end, so debt 15 gives its instalments the history
    // "RENEGOCIACAO DE TITULOS Nº 15".
    t.referencia = QStringLiteral("RENEGOCIACAO DE TITULOS Nº ");
    t.pergunta_gravar = QStringLiteral("Desejas Realmente Renegociar os Títulos do Cliente ");
    t.alterar_antes = QStringLiteral("A Renegociação do Cliente  ");
    t.alterar_depois = QStringLiteral(" já foi Fechada. Verifique...");
    t.item_exclusao = QStringLiteral("Renegociação dos Títulos");
    t.aviso_exclusao = QStringLiteral("Excluíndo a Renegociação do Cliente ");
    t.fim_aviso_exclusao = QStringLiteral("o Sistema irá Estornar todos os Títulos Vinculados a Renegociação");
    t.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Renegociação dos Títulos de");
    t.impressao_inexistente =
        QStringLiteral("Lançamento da Renegociação do Título não Informado ou Inexistente. Verifique...");
    t.nao_salvo = QStringLiteral("O Sistema Detectou que a Renegociação dos Títulos não foi Salvo.\n\n"
                                 "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    t.alterado = QStringLiteral("O Sistema Detectou que os Dados da Renegociação dos Títulos foram Alterados.\n\n"
                                "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return t;
}

// Same flow on another table and with other columns in the titles, so a title can tell a closing
// from a renegotiation.
TextosRenegociacao textos_fechamento() {
    TextosRenegociacao t;
    t.tela = QStringLiteral("frmmov_fechamento_contas_receber");
    t.titulo = QStringLiteral("Fechamento do Contas a Receber do Cliente");
    t.tabela = QStringLiteral("MOV_FECHAMENTO_RECEBER");
    t.documento = QStringLiteral("FE");
    t.sufixo = QStringLiteral("FECHAMENTO_RECEBER");
    t.referencia = QStringLiteral("FECHAMENTO CONTAS RECEBER Nº ");
    t.pergunta_gravar = QStringLiteral("Desejas Realmente Fechar os Títulos do Cliente ");
    t.alterar_antes = QStringLiteral("O Fechamento do Contas a Receber do Cliente  ");
    t.alterar_depois = QStringLiteral(" já foi Fechado. Verifique...");
    t.item_exclusao = QStringLiteral("Fechamento do Contas a Receber");
    t.aviso_exclusao = QStringLiteral("Excluíndo o Fechamento do Contas a Receber do Cliente ");
    t.fim_aviso_exclusao = QStringLiteral("o Sistema irá Estornar todos os Títulos Vinculados ao Fechamento");
    t.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Fechamento dos Títulos de");
    t.impressao_inexistente =
        QStringLiteral("Lançamento do Fechamento do Contas Receber não Informado ou Inexistente. Verifique...");
    t.nao_salvo = QStringLiteral("O Sistema Detectou que o Fechamento do Contas a Receber não foi Salvo.\n\n"
                                 "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    t.alterado = QStringLiteral("O Sistema Detectou que os Dados do Fechamento do Contas a Receber foram Alterados.\n\n"
                                "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    // A closing leaves the title's situation as it was, dates the new instalments from today
    // instead of the header's issue date, and does not offer the printed term.
    t.consome_situacao = false;
    t.emissao_hoje = true;
    t.termo = false;
    // By the document number the grid shows.
    t.ordem_titulos = QStringLiteral("R.NUMERO_DOCUMENTO, R.SERIE, R.PARCELA, R.NUMERO");
    return t;
}

}  // namespace

Tfrmmov_renegociacao_titulo_cliente::Tfrmmov_renegociacao_titulo_cliente(QWidget* pai)
    : JanelaRenegociacao(textos_renegociacao(), pai) {}

Tfrmmov_fechamento_contas_receber::Tfrmmov_fechamento_contas_receber(QWidget* pai)
    : JanelaRenegociacao(textos_fechamento(), pai) {}

// The screen names and captions repeat those in the two text functions. The names must stay equal,
// since the window uses its own as object name and as the screen of its record.
void registra_telas_renegociacao() {
    registerScreen(QStringLiteral("frmmov_renegociacao_titulo_cliente"),
                   QStringLiteral("Renegociação dos Títulos do Cliente"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_renegociacao_titulo_cliente>(pai);
                   });
    registerScreen(QStringLiteral("frmmov_fechamento_contas_receber"),
                   QStringLiteral("Fechamento do Contas a Receber do Cliente"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_fechamento_contas_receber>(pai);
                   });
}

}  // namespace zx::receber
