/*
 * Lists the customers who have bought at some time but not after a chosen date, or not within a
 * chosen period, ranked by how much they bought. declaracao_cliente_inativo describes the window
 * to the base class, and the constructor then finds the widgets by name and rearranges them. The
 * listing options become SQL conditions and lines of the printed filter band. filtra_dados joins
 * that filter to subqueries which Compra writes for invoices, coupons and orders, loads the rows
 * into the temporary table and numbers them. F12 hands the current customer to the history screen
 * through a shared variable.
 */
#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"
#include "reports/sales/vendas_faturadas.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zx::relatorios_vendas {
namespace venda_cliente_inativo {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_venda_cliente_inativo");
const QString kTitulo = QStringLiteral("Relatório dos Clientes Sem Movimentação");
const QString kDinheiro = QStringLiteral(",0.00");

// One kind of purchase: its table under an alias numbered for each use (NF_01 ...), the column
// of its total, and the conditions that make it a purchase.
struct Compra {
    const char* prefixo;  // NF, CF, PV
    // The column summed in the third use of the kind; the other uses look at EMISSAO.
    const char* total;

    // For NF, use 2 gives "NF_02". The zero is fixed text, so uses are meant to stay between 1 and
    // 9; filtra_dados takes 1 to 4.
    std::string alias(int uso) const { return std::string(prefixo) + "_0" + std::to_string(uso); }

    // FROM and the conditions of this kind, for one customer of the company.
    std::pair<std::string, CondicaoSql> origem(int uso) const {
        const std::string a = alias(uso);
        std::string de;
        CondicaoSql c;
        // Whatever is neither NF nor CF falls to the last branch and is read as an order, so a new
        // kind in kCompras needs its own branch here.
        if (std::string_view(prefixo) == "NF") {
            const std::string na = "NA_0" + std::to_string(uso);
            // The nature of operation is joined by company as well as by code, and its alias
            // carries the use number too, since several of these subqueries live in one statement.
            de = "MOV_NOTA_FISCAL_VENDA " + a + " JOIN CAD_NATUREZA_OPERACAO " + na + " ON (" + na +
                 ".EMPRESA = " + a + ".EMPRESA AND " + na + ".CADASTRO = " + a +
                 ".NATUREZA_OPERACAO_01)";
            c = notas_faturadas(a.c_str(), na.c_str(), false);
        } else if (std::string_view(prefixo) == "CF") {
            de = "MOV_CUPOM_FISCAL " + a;
            c = cupons_faturados(a.c_str(), QStringLiteral("RV"));
        } else {
            de = "MOV_PEDIDO_VENDA " + a;
            // Orders on their way, delivered or billed are sales made; pending or approved, not
            // yet.
            c.texto = "  AND " + a + ".STATUS IN (:" + a + "_TRANSPORTE, :" + a +
                      "_ENTREGUE, :" + a + "_FATURADO)";
            // These names must match the placeholders in the text above, one for one. They start
            // with the alias, as in PV_02_ENTREGUE, so the same status in another use is a
            // different parameter.
            c.parametros = {{a + "_TRANSPORTE", db::Value(QStringLiteral("Em Transporte"))},
                            {a + "_ENTREGUE", db::Value(QStringLiteral("Entregue"))},
                            {a + "_FATURADO", db::Value(QStringLiteral("Faturado"))}};
        }
        // CL is the customer of the enclosing SELECT, which makes this a correlated subquery: it
        // works only inside a statement that reads CAD_PESSOA as CL. The text ends within a WHERE,
        // so the conditions appended to it begin with AND.
        return {de + " WHERE " + a + ".EMPRESA = :EMPRESA AND " + a + ".CLIENTE = CL.CADASTRO", c};
    }
};

const Compra kCompras[] = {
    {"NF", "TOTAL_NOTA"}, {"CF", "TOTAL_CUPOM_FISCAL"}, {"PV", "TOTAL_PEDIDO"}};

// The key is used beyond this struct: the constructor looks for "cbfiltrar_" plus the key,
// limpa_membro for "edtdata_venda_inicial", and the statement names :DATA_VENDA_INICIAL,
// :PERIODO_INICIAL and :PERIODO_FINAL. Renaming a key means changing those as well.
forms::FiltroData filtro_data(const QString& chave, const QString& legenda) {
    forms::FiltroData f;
    f.chave = chave;
    f.legenda = legenda;
    f.rotulo = legenda;
    // No column: the statement compares each kind of purchase with the dates itself.
    return f;
}

forms::DeclaracaoRelatorio declaracao_cliente_inativo() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = QStringLiteral("Relatório da Venda dos Clientes Inativos");
    d.caminho = forms::Caminho::B;
    d.grade = true;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    // The same alias is written by hand in the listing conditions, in Compra::origem and in the
    // FROM of filtra_dados; they have to change together.
    d.alias = QStringLiteral("CL");
    // People belong to no company: the customers are everyone's, their purchases the company's.
    d.condicao_inicial = QStringLiteral(" WHERE CL.TIPO_CLIENTE = '2'");
    forms::FiltroData data = filtro_data(QStringLiteral("data_venda"), QStringLiteral("Data"));
    data.unica = true;
    data.mensagem_inicial = QStringLiteral("Data não Informada ou Inválido. Verifique...");
    forms::FiltroData periodo = filtro_data(QStringLiteral("periodo"), QStringLiteral("Período"));
    periodo.separador = QStringLiteral(" a ");
    periodo.mensagem_inicial =
        QStringLiteral("Data Inicial não Informada ou Inválido. Verifique...");
    periodo.mensagem_final = QStringLiteral("Data Final não Informada ou Inválido. Verifique...");
    d.datas = {data, periodo};
    for (const char* chave : {"rota", "cidade", "ramo_atividade"}) {
        d.codigos.push_back(filtro_venda_vendedor(QLatin1String(chave)));
    }
    // The order of the five boxes matters, because the constructor lays them out by position, the
    // first three on one row. Their names are looked up again by the constructor and by
    // monta_apos_datas.
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_cliente_ativo"),
                   QStringLiteral("Listar Clientes Ativos"), true},
                  {QStringLiteral("cblistar_cliente_inativo"),
                   QStringLiteral("Listar Clientes Inativos"), false},
                  {QStringLiteral("cblistar_cliente_bloqueado"),
                   QStringLiteral("Listar Clientes Bloqueados (Crediário / Cheque)"), false},
                  {QStringLiteral("cblistar_pessoas_fisicas"),
                   QStringLiteral("Listar Pessoas Físicas"), true},
                  {QStringLiteral("cblistar_pessoas_juridicas"),
                   QStringLiteral("Listar Pessoas Jurídicas"), true}}}};
    d.colunas = {{QStringLiteral("Posição"), "POSICAO", 35, Align::Right},
                 {QStringLiteral("Cliente"), "CLIENTE", 45, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 190},
                 {QStringLiteral("Fone"), "FONE_01", 75},
                 {QStringLiteral("Celular"), "CELULAR", 75},
                 {QStringLiteral("Total"), "TOTAL", 70, Align::Right, kDinheiro},
                 {QStringLiteral("1º Compra"), "DATA_PRIMEIRA_COMPRA", 65, Align::Right},
                 {QStringLiteral("Ult. Compra"), "DATA_ULTIMA_COMPRA", 65, Align::Right},
                 {QStringLiteral("Dias"), "QUANTIDADE_DIAS_ULTIMA_COMPRA", 40, Align::Right}};
    // Copied once the grid's columns are complete, so the printed report differs from the grid
    // just in the shorter heading of its first column.
    d.colunas_relatorio = d.colunas;
    d.colunas_relatorio.front().titulo = QStringLiteral("Pos.");
    d.contagem = QStringLiteral("Clientes");
    return d;
}

// The base class builds the window from the declaration; the overrides supply the table's layout,
// the reset, the validation, the filter text and the loading of the rows. The amount box and its
// field are added here and are unknown to the declaration, so this class resets, validates and
// applies them itself.
class Tfrmrel_venda_cliente_inativo : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_cliente_inativo(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_cliente_inativo(), pai) {
        data_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data_venda"));
        periodo_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_periodo"));
        // Exactly one of the two: ticking one clears the other, clearing it ticks it again.
        for (auto [cb, outro] : {std::pair{data_, periodo_}, std::pair{periodo_, data_}}) {
            // clicked comes from the user and not from setChecked, so changing the boxes inside
            // the handler does not call it again. With toggled, the two boxes would keep answering
            // each other.
            connect(cb, &QCheckBox::clicked, this, [this, cb, outro](bool marcado) {
                if (marcado) {
                    outro->setChecked(false);
                    marcaFiltro(outro);
                    marcaFiltro(cb);  // the focus back on its own date
                } else {
                    cb->setChecked(true);
                    marcaFiltro(cb);
                }
            });
        }
        // At least one kind of person stays listed.
        auto* fisicas = findChild<QCheckBox*>(QStringLiteral("cblistar_pessoas_fisicas"));
        auto* juridicas = findChild<QCheckBox*>(QStringLiteral("cblistar_pessoas_juridicas"));
        for (auto [cb, outro] : {std::pair{fisicas, juridicas}, std::pair{juridicas, fisicas}}) {
            // The box has already changed when the signal arrives. If individuals are cleared
            // while companies are already clear, individuals are ticked again; if companies are
            // ticked, the clearing stands.
            connect(cb, &QCheckBox::clicked, this, [cb, outro](bool marcado) {
                if (!marcado && !outro->isChecked()) {
                    cb->setChecked(true);
                }
            });
        }

        // "Apenas Valores Acima de:" closes the filter box.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = qobject_cast<QGridLayout*>(gb->layout());
        cbfiltrar_valor_ = new QCheckBox(QStringLiteral("Apenas Valores Acima de:"), gb);
        cbfiltrar_valor_->setObjectName(QStringLiteral("cbfiltrar_valor"));
        edtfiltro_valor_ = new QLineEdit(gb);
        edtfiltro_valor_->setObjectName(QStringLiteral("edtfiltro_valor"));
        edtfiltro_valor_->setAlignment(Qt::AlignRight);
        edtfiltro_valor_->setFixedWidth(110);
        auto* linha = new QHBoxLayout;
        linha->addWidget(edtfiltro_valor_);
        linha->addStretch();
        // Row count taken before anything is added: it is the index of the first free row. It is
        // kept in a variable because adding the box raises the count, and the field must land on
        // the same row.
        const int r = grade->rowCount();
        grade->addWidget(cbfiltrar_valor_, r, 0);
        grade->addLayout(linha, r, 1);
        // Runs on a user's click only; limpa_membro clears the box by code and therefore has to
        // hide the field itself.
        connect(cbfiltrar_valor_, &QCheckBox::clicked, this, [this](bool marcado) {
            edtfiltro_valor_->setVisible(marcado);
            if (marcado) {
                edtfiltro_valor_->setFocus();
            }
        });
        // The amount shows as money once typed; what does not read is no amount.
        connect(edtfiltro_valor_, &QLineEdit::editingFinished, this, [this] {
            // The formatted text is what valor_minimo reads later, so leNumero has to understand
            // what formataNumero writes with this mask.
            edtfiltro_valor_->setText(ui::formataNumero(valor_minimo(), kDinheiro));
        });

        // Under the grid: the F12 hint, then the listing options, two rows of them; no totals.
        auto* grade_resultado = findChild<QTableView*>(QStringLiteral("dbtemp"));
        grade_resultado->setMinimumHeight(260);
        for (QLabel* l : findChildren<QLabel*>()) {
            if (l->text() == QLatin1String("Totais ==>")) {
                l->hide();
            }
        }
        auto* principal = qobject_cast<QVBoxLayout*>(layout());
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        if (principal && listar) {
            auto* dica = new QLabel(
                QStringLiteral("Pressione F12 p/ Consultar o Histórico do Cliente"), this);
            dica->setObjectName(QStringLiteral("lblhistorico"));
            // The row that holds the group is not known by name, so it is removed from each box
            // layout found; where it is absent the call changes nothing.
            for (QBoxLayout* b : findChildren<QBoxLayout*>()) {
                b->removeWidget(listar);  // out of the options row above the grid
            }
            const QList<QCheckBox*> caixas = listar->findChildren<QCheckBox*>();
            // A widget accepts one layout at a time, so the old one goes before the grid is
            // created. Deleting a layout leaves its widgets alive, and the boxes were collected
            // beforehand.
            delete listar->layout();
            auto* linhas = new QGridLayout(listar);
            // With five boxes, indexes 0 to 2 take columns 0 to 2 of row 0, and indexes 3 and 4
            // take columns 0 and 1 of row 1.
            for (qsizetype i = 0; i < caixas.size(); ++i) {
                // Registration and blocking on the first row, the kinds of person on the second.
                linhas->addWidget(caixas[i], i < 3 ? 0 : 1, static_cast<int>(i < 3 ? i : i - 3));
            }
            // indexOf gives -1 for a widget that is not directly in this layout; the sum is then 0
            // and the two would be inserted at the top.
            const int depois = principal->indexOf(grade_resultado) + 1;
            principal->insertWidget(depois, dica);
            principal->insertWidget(depois + 1, listar);
        }
        defineTecla(Qt::Key_F12, [this] { historico(); });
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        // Stays unfilled while the rows are loaded: the position is known only after the last
        // customer is in.
        t.addFieldDef({"POSICAO", TipoCampo::Integer});
        t.addFieldDef({"CLIENTE", TipoCampo::Integer});
        t.addFieldDef({"NOME_CLIENTE", TipoCampo::String, 80});
        t.addFieldDef({"FONE_01", TipoCampo::String, 15});
        t.addFieldDef({"CELULAR", TipoCampo::String, 15});
        t.addFieldDef({"TOTAL", TipoCampo::Float});
        t.addFieldDef({"DATA_PRIMEIRA_COMPRA", TipoCampo::Date});
        t.addFieldDef({"DATA_ULTIMA_COMPRA", TipoCampo::Date});
        t.addFieldDef({"QUANTIDADE_DIAS_ULTIMA_COMPRA", TipoCampo::Integer});
        // filtra_dados loads the rows under this index and switches to the one on TOTAL to rank
        // them.
        t.addIndex("IDXCLIENTE", "CLIENTE");
        t.addIndex("IDXTOTAL", "TOTAL", "TOTAL");
    }

    void limpa_membro() override {
        data_->setChecked(true);
        marcaFiltro(data_);
        cbfiltrar_valor_->setChecked(false);
        edtfiltro_valor_->hide();
        edtfiltro_valor_->setText(ui::formataNumero(0, kDinheiro));
        findChild<QLineEdit*>(QStringLiteral("edtdata_venda_inicial"))->setFocus();
    }

    void valida_membro() override {
        // Text that cannot be read counts as 0 and is refused like a typed zero. With the box
        // clear, the field's content does not matter.
        if (cbfiltrar_valor_->isChecked() && valor_minimo() <= 0) {
            mostra_mensagem(
                QStringLiteral("Valor Mínimo não Informado. Preencha o Campo para Continuar..."));
            edtfiltro_valor_->setFocus();
            // Thrown after the message and the focus, to leave the validation without returning
            // normally to the caller.
            throw Abort();
        }
    }

    // The listing options, each with its line in the filter band, right after the date.
    void monta_apos_datas(QString& filtro) override {
        // A customer never marked either way is an active one.
        par(filtro, {"cblistar_cliente_ativo",
                     "cblistar_cliente_inativo",
                     "COALESCE(CL.CLI_INATIVO, '1')",
                     "CL_INATIVO",
                     {"1", "2"},
                     "Cadastro Cliente ==>",
                     {"   ( X ) Ativo                     (   ) Inativo",
                      "   (   ) Ativo                      ( X ) Inativo",
                      "   ( X ) Ativo                     ( X ) Inativo"}});
        // Ticking this widens the list: blocked customers join the others, so no condition is
        // written and the band shows both marks.
        if (marcada(QStringLiteral("cblistar_cliente_bloqueado"))) {
            linha(QStringLiteral("Cliente Bloq. ==>"),
                  QStringLiteral("   ( X ) Sim                        ( X ) Não"));
        } else {
            // Blocked for cheques or for credit, either one; unmarked is not blocked.
            filtro += QStringLiteral(
                "  AND ((COALESCE(CL.CLI_BLOQUEAR_VENDA_CHEQUE, '1') = :CL_LIVRE_CHEQUE)"
                " AND (COALESCE(CL.CLI_BLOQUEAR_VENDA_CREDIARIO, '1') = :CL_LIVRE_CREDIARIO))");
            // Defined in this branch alone, where the filter text contains the two placeholders.
            defineParametro("CL_LIVRE_CHEQUE", QStringLiteral("1"));
            defineParametro("CL_LIVRE_CREDIARIO", QStringLiteral("1"));
            linha(QStringLiteral("Cliente Bloq. ==>"),
                  QStringLiteral("   (   ) Sim                         ( X ) Não"));
        }
        // The column is compared as it stands, without a default: a customer whose kind is null
        // fails either equality and is listed only when no condition is written.
        par(filtro, {"cblistar_pessoas_fisicas",
                     "cblistar_pessoas_juridicas",
                     "CL.TIPO_PESSOA",
                     "CL_TIPO_PESSOA",
                     {"Fisica", "Juridica"},
                     "Tipo Cliente ==>",
                     {"   ( X ) Pessoa Física       (   ) Pessoa Jurídica",
                      "   (   ) Pessoa Física        ( X ) Pessoa Jurídica",
                      "   ( X ) Pessoa Física       ( X ) Pessoa Jurídica"}});
    }

    // The minimum total closes the band; the statement does not see it.
    void monta_membro(QString&) override {
        // The limit itself is applied in filtra_dados, row by row, because the total adds up three
        // subqueries.
        if (cbfiltrar_valor_->isChecked()) {
            linha(QStringLiteral("Apenas Valores Acima ==>"),
                  ui::formataNumero(valor_minimo(), kDinheiro), QStringLiteral("R$ "));
        }
    }

    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        t.setIndexName("IDXCLIENTE");
        std::string sql =
            "SELECT CL.CADASTRO CL_CADASTRO, CL.NOME CL_NOME, CL.FONE_01 CL_FONE_01, CL.CELULAR "
            "CL_CELULAR";
        // Parameters can be bound only after the statement is prepared, so the conditions are kept
        // while the text grows: nine from the columns and three from the exclusions, twelve in
        // all.
        std::vector<CondicaoSql> condicoes;
        // First and last purchase and the total of each kind, at any date.
        for (int uso = 1; uso <= 3; ++uso) {
            for (const Compra& c : kCompras) {
                const auto [origem, condicao] = c.origem(uso);
                const std::string a = c.alias(uso);
                const std::string expressao = uso == 1   ? "MIN(" + a + ".EMISSAO)"
                                              : uso == 2 ? "MAX(" + a + ".EMISSAO)"
                                                         : "SUM(" + a + "." + c.total + ")";
                // The kind's prefix completes the name, as in DATA_ULTIMA_COMPRA_CF. The index
                // lookup after execute() spells these names again.
                const char* nome = uso == 1   ? "DATA_PRIMEIRA_COMPRA_"
                                   : uso == 2 ? "DATA_ULTIMA_COMPRA_"
                                              : "TOTAL_";
                sql += ",\n  (SELECT " + expressao + " FROM " + origem + condicao.texto + ") " +
                       nome + c.prefixo;
                condicoes.push_back(condicao);
            }
        }
        // The filter must already contain the WHERE, since the exclusions that follow start with
        // AND.
        sql += "\n  FROM CAD_PESSOA CL\n" + filtro_relatorio.toStdString();
        // Left out: whoever bought after the date, or within the period.
        const bool por_data = data_->isChecked();
        // With 10 March as the date, a purchase on the 10th keeps the customer in the list and one
        // on the 11th removes it. BETWEEN counts both ends of the period, and a purchase after the
        // period does not exclude anyone.
        for (const Compra& c : kCompras) {
            // Use 4 keeps these aliases apart from those of the nine columns.
            const auto [origem, condicao] = c.origem(4);
            const std::string a = c.alias(4);
            sql +=
                "\n  AND NOT EXISTS (SELECT 1 FROM " + origem + condicao.texto +
                (por_data ? "  AND " + a + ".EMISSAO > :DATA_VENDA_INICIAL"
                          : "  AND " + a + ".EMISSAO BETWEEN :PERIODO_INICIAL AND :PERIODO_FINAL") +
                ")";
            condicoes.push_back(condicao);
        }
        sql += "\n ORDER BY CL.CADASTRO";
        auto st = prepara(sql);
        for (const CondicaoSql& c : condicoes) {
            vincula(*st, c);
        }
        st->execute();
        // Three parallel lists in the order of kCompras: position i is the same kind in each. The
        // names are resolved once, before the rows are walked.
        std::vector<int> primeira, ultima_coluna, totais;
        for (const Compra& c : kCompras) {
            const std::string sufixo(c.prefixo);
            primeira.push_back(st->fieldIndex("DATA_PRIMEIRA_COMPRA_" + sufixo));
            ultima_coluna.push_back(st->fieldIndex("DATA_ULTIMA_COMPRA_" + sufixo));
            totais.push_back(st->fieldIndex("TOTAL_" + sufixo));
        }

        // Empty means no limit, which differs from a limit of 0.
        const std::optional<double> minimo =
            cbfiltrar_valor_->isChecked() ? std::optional<double>(valor_minimo()) : std::nullopt;
        // Read once, so the days of each row are counted to the same date.
        const QDate hoje = relogio().date();
        while (st->next()) {
            std::vector<QDate> primeiras, ultimas;
            double total = 0;
            for (std::size_t i = 0; i < primeira.size(); ++i) {
                // MIN over no rows is null, which is how a kind the customer never bought shows
                // up. MAX runs over the same purchases and is null in the same cases, so the two
                // lists are filled together.
                if (const db::Value& p = st->field(primeira[i]); !p.isNull()) {
                    primeiras.push_back(p.asDate());
                }
                if (const db::Value& u = st->field(ultima_coluna[i]); !u.isNull()) {
                    ultimas.push_back(u.asDate());
                }
                total += st->field(totais[i]).asDouble();  // none is 0
            }
            // Never bought: no customer of this list.
            if (primeiras.empty()) {
                continue;
            }
            // Compared before rounding, and an equal total stays: with a minimum of 100, a total
            // of 100 is listed and 99.99 is not.
            if (minimo && total < *minimo) {
                continue;
            }
            // The list cannot be empty here, because ultimas has an entry whenever primeiras has
            // one. Last purchases of 3 May by invoice and 20 May by coupon give 20 May.
            const QDate ultima = *std::max_element(ultimas.begin(), ultimas.end());
            t.append();
            t.fieldByName("CLIENTE").setValue(st->field(0));
            t.fieldByName("NOME_CLIENTE").setValue(st->field(1));
            t.fieldByName("FONE_01").setValue(st->field(2));
            t.fieldByName("CELULAR").setValue(st->field(3));
            t.fieldByName("DATA_PRIMEIRA_COMPRA")
                .setValue(*std::min_element(primeiras.begin(), primeiras.end()));
            t.fieldByName("DATA_ULTIMA_COMPRA").setValue(ultima);
            // From 20 May to 30 June this is 41; a purchase dated after today gives a negative
            // number.
            t.fieldByName("QUANTIDADE_DIAS_ULTIMA_COMPRA")
                .setValue(static_cast<int>(ultima.daysTo(hoje)));
            t.fieldByName("TOTAL").setValue(arredonda(total));
            t.post();
        }

        // Ranked by total; the customers are taken first, so numbering cannot move the walk.
        t.setIndexName("IDXTOTAL");
        std::vector<db::Value> ordem;
        for (t.first(); !t.eof(); t.next()) {
            ordem.push_back(t.fieldByName("CLIENTE").value());
        }
        for (std::size_t i = 0; i < ordem.size(); ++i) {
            // The customer's code finds the row again, as the statement yields one row for each
            // CAD_PESSOA record.
            t.locate("CLIENTE", {ordem[i]});
            t.edit();
            // Positions run from 1 without gaps, and equal totals still get different numbers.
            t.fieldByName("POSICAO").setValue(static_cast<int>(i) + 1);
            t.post();
        }
        // The index on TOTAL stays selected, so the table is left in the order of the ranking, on
        // its first row.
        t.first();
    }

private:
    // Two listing boxes over one column: one of them alone keeps its value; both, or neither,
    // keep every row. The band's line: the first alone, the second alone, both.
    struct ParOpcoes {
        const char* primeira;
        const char* segunda;
        const char* coluna;
        // Without the colon, which par adds in the SQL text; defineParametro receives the bare
        // name.
        const char* parametro;
        // In the order of the boxes: the first value belongs to primeira, the second to segunda.
        const char* valores[2];
        const char* rotulo;
        const char* textos[3];
    };
    void par(QString& filtro, const ParOpcoes& p) {
        const bool primeira = marcada(QLatin1String(p.primeira));
        const bool segunda = marcada(QLatin1String(p.segunda));
        // Different states mean exactly one box is ticked. Active alone adds
        // COALESCE(CL.CLI_INATIVO, '1') = :CL_INATIVO and defines the parameter as "1"; inactive
        // alone defines it as "2".
        if (primeira != segunda) {
            filtro += QStringLiteral("  AND ") + QLatin1String(p.coluna) + QStringLiteral(" = :") +
                      QLatin1String(p.parametro);
            defineParametro(p.parametro, QString::fromLatin1(p.valores[primeira ? 0 : 1]));
        }
        // Equal states take the third text, so neither box ticked prints the same line as both.
        // The texts hold accented letters and are decoded as UTF-8, while the SQL names are plain
        // ASCII.
        linha(QString::fromUtf8(p.rotulo), QString::fromUtf8(p.textos[primeira == segunda ? 2
                                                                      : primeira          ? 0
                                                                                          : 1]));
    }

    // Validation, filter band and row filter all take the amount from here, so they agree on what
    // the field says.
    double valor_minimo() const { return ui::leNumero(edtfiltro_valor_->text()).value_or(0.0); }

    // One line of the filter band: label, code and value, each ending with a carriage return.
    static void linha(const QString& rotulo, const QString& valor,
                      const QString& codigo = QStringLiteral(" ")) {
        const QChar fim(13);
        // The three strings grow by one line in each call, even when the code is just a blank;
        // skipping one would shift the later labels against their values.
        rotulos_filtro_relatorio += rotulo + fim;
        complemento_filtro_relatorio += codigo + fim;
        valores_filtro_relatorio += valor + fim;
    }

    // F12: the history of the row's customer.
    void historico() {
        db::ClientDataSet& t = tbtemp();
        // The table is tested before its field is read; 0 stands for no current customer, whether
        // nothing was loaded or the result is empty.
        const int cliente = t.active() && !t.isEmpty() ? t.fieldByName("CLIENTE").asInteger() : 0;
        if (cliente < 1) {
            mostra_mensagem(
                QStringLiteral("Não Existem Clientes Selecionados no Relatório. Verifique..."));
            findChild<QTableView*>(QStringLiteral("dbtemp"))->setFocus();
            return;
        }
        // Set before the screen is opened, since abreTela receives only the screen's name and the
        // parent window.
        pessoa_historico = cliente;
        abreTela(QStringLiteral("frmcons_historico_pessoa"), this);
    }

    // None of the four is owned here: the widgets belong to their Qt parents. The constructor
    // fills them, and the overrides use them without testing for null.
    QCheckBox* data_ = nullptr;
    QCheckBox* periodo_ = nullptr;
    QCheckBox* cbfiltrar_valor_ = nullptr;
    QLineEdit* edtfiltro_valor_ = nullptr;
};

}  // namespace venda_cliente_inativo

// Makes the screen known under the name that the declaration also uses; a new window is built each
// time the registered function is called, and the caller receives its ownership.
void registra_venda_cliente_inativo() {
    using venda_cliente_inativo::kTela;
    registerScreen(
        kTela, venda_cliente_inativo::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<venda_cliente_inativo::Tfrmrel_venda_cliente_inativo>(pai);
        });
}

}  // namespace zx::relatorios_vendas
