// The stock report of products without movement: products with their stock valued at cost and at
// sale price, optionally only those not sold since a month (no monthly sales row from it on), or
// bought within a period, by group, subgroup, line, active flag and stock sign. Every value of the
// condition is a parameter; the texts are our own fragments.

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/ui/abort.h"
#include "registrations/produtos/produtos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zx::produtos {

// Walks meses months back from ano/mes and returns the year and month reached, the month within 1
// to 12 when mes starts there and meses is not negative. For 2024, 3 and 15 the month goes 3 - 15
// = -12, then 0 with 2023, then 12 with 2022, so the result is 2022/12.
std::pair<int, int> inicio_sem_movimentacao(int ano, int mes, int meses) {
    mes -= meses;
    // Zero has to loop too, since it stands for December of the year before: 2024/3 less 3 months
    // is 0, which becomes 12 of 2023.
    while (mes <= 0) {
        mes += 12;
        --ano;
    }
    return {ano, mes};
}

namespace {

// Used both in the declaration and in the registration below, so the window and the registry agree
// on the screen's name.
const QString kTela = QStringLiteral("frmrel_estoque_produto_sem_movimentacao");
const QString kTitulo = QStringLiteral("Relatório do Estoque dos Produtos ( Sem Movimentação )");


// Builds the description the base window works from: filters, check boxes and columns. The keys
// given here are looked up again by name in the constructor, in monta_membro and in consulta, so a
// renamed key has to be renamed there as well.
forms::DeclaracaoRelatorio declaracao_sem_movimentacao() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = QStringLiteral("Relatório do Estoque dos Produtos");
    d.caminho = forms::Caminho::C;
    // The conditions written here, in semMovimento and in the two tables of fragments name the
    // product as P, and so does the FROM of consulta; the alias cannot change in one place alone.
    d.alias = QStringLiteral("P");
    d.contagem = QStringLiteral("Produtos");
    // The entry period, then the months or the reference (valida_membro), then the codes.
    d.ordem_validacao = {QStringLiteral("entrada"), forms::kValidaMembro};
    forms::FiltroData entrada;
    entrada.chave = QStringLiteral("entrada");
    entrada.legenda = QStringLiteral("Data de Entrada");
    entrada.rotulo = QStringLiteral("Data de Entrada");
    // Every purchase invoice counts, whatever its status.
    entrada.coluna = QStringLiteral(
        "P.CADASTRO IN (SELECT NI.PRODUTO FROM MOV_IT_NOTA_FISCAL_COMPRA NI JOIN MOV_NOTA_FISCAL_COMPRA NC "
        "ON NC.EMPRESA = NI.EMPRESA AND NC.NUMERO = NI.NUMERO WHERE NC.EMPRESA = P.EMPRESA AND NC.EMISSAO");
    // The column text stops inside the IN subquery, at NC.EMISSAO. This parenthesis closes it
    // after the date test, which therefore applies to the invoice's issue date and not to the
    // product.
    entrada.fecho = QStringLiteral(")");
    entrada.separador = QStringLiteral(" - ");
    d.datas = {entrada};
    // One suffix serves both screens of a code filter: "grupo_produto" gives frmcad_grupo_produto
    // and frmcons_grupo_produto. Legends and labels are read as UTF-8 because they may carry
    // accents; keys, suffixes and columns are plain ASCII.
    const auto codigo = [](const char* chave, const char* legenda, const char* rotulo, const char* tabela,
                           const char* tela, const char* coluna) {
        forms::FiltroCodigo f;
        f.chave = QLatin1String(chave);
        f.legenda = f.assunto = QString::fromUtf8(legenda);
        f.rotulo = QString::fromUtf8(rotulo);
        f.tabela = tabela;
        f.tela_cadastro = QStringLiteral("frmcad_") + QLatin1String(tela);
        f.tela_consulta = QStringLiteral("frmcons_") + QLatin1String(tela);
        f.coluna = QLatin1String(coluna);
        return f;
    };
    // The product row holds no group of its own: S is the subgroup joined in consulta, and a
    // product without a matching subgroup has a null group there.
    const forms::FiltroCodigo grupo = codigo("grupo_produto", "Grupo do Produto", "Grupo Produto",
                                             "CAD_GRUPO_PRODUTO", "grupo_produto", "S.GRUPO_PRODUTO");
    const forms::FiltroCodigo subgrupo = codigo("subgrupo_produto", "SubGrupo do Produto", "SubGrupo Produto",
                                                "CAD_SUBGRUPO_PRODUTO", "subgrupo_produto", "P.SUBGRUPO_PRODUTO");
    const forms::FiltroCodigo linha = codigo("linha_produto", "Linha do Produto", "Linha Produto", "CAD_LINHA_PRODUTO",
                                             "linha_produto", "P.LINHA_PRODUTO");
    d.codigos = {grupo, subgrupo, linha};
    d.opcoes = {
        {QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false,
         {{QStringLiteral("cbestoque_positivo"), QStringLiteral("Produtos com Estoque Positivo"), true},
          {QStringLiteral("cbestoque_zerado"), QStringLiteral("Produtos com Estoque Zerado"), false},
          {QStringLiteral("cbestoque_negativo"), QStringLiteral("Produtos com Estoque Negativo"), false},
          {QStringLiteral("cbprodutos_ativos"), QStringLiteral("Produtos Ativos"), true},
          {QStringLiteral("cbprodutos_inativos"), QStringLiteral("Produtos Inativos"), false}}},
        {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
        {QStringLiteral("gbordenar"), QStringLiteral(" Ordem "), true,
         {{QStringLiteral("cbalfabetica"), QStringLiteral("Alfabética"), true},
          {QStringLiteral("cbnumerica"), QStringLiteral("Numérica"), false}}},
    };
    // Stock, unit prices and totals share the three decimal places of this format.
    const QString q = QStringLiteral(",0.000");
    // The field names must match what the SELECT of consulta returns; TOTAL_CUSTO and TOTAL_PRECO
    // exist there as computed aliases. The last true marks those two as the columns summed at the
    // end of the report.
    d.colunas = {{QStringLiteral("Cadastro"), "CADASTRO", 55, report::Align::Right},
                 {QStringLiteral("Descrição do Produto"), "DESCRICAO", 230},
                 {QStringLiteral("UN"), "UNIDADE", 30},
                 {QStringLiteral("Estoque"), "ESTOQUE", 70, report::Align::Right, q},
                 {QStringLiteral("Custo"), "PRECO_CUSTO", 70, report::Align::Right, q},
                 {QStringLiteral("Total Custo"), "TOTAL_CUSTO", 85, report::Align::Right, q, true},
                 {QStringLiteral("Preço"), "PRECO_VENDA", 70, report::Align::Right, q},
                 {QStringLiteral("Total Preço"), "TOTAL_PRECO", 85, report::Align::Right, q, true}};
    return d;
}

// The active flag's condition and title, and the stock sign's condition and marks line.
struct Listagem {
    // Starts with "  AND" so that it can be appended to a condition already begun; an empty text
    // leaves the list unrestricted.
    const char* condicao;
    // Holds accented UTF-8 text in the titles, so it is turned into a QString with fromUtf8 and
    // not as Latin-1.
    const char* titulo_ou_marcas;
};

// Both boxes ticked and neither ticked come to the same: no condition and the general title. A
// condition is added when exactly one is ticked.
Listagem ativos(bool ativos, bool inativos) {
    if (ativos && !inativos) {
        // The column is named INATIVO, yet '1' selects the active products and '2' the inactive
        // ones.
        return {"  AND P.INATIVO = '1'", "Relatório do Estoque dos Produtos Ativos"};
    }
    if (!ativos && inativos) {
        return {"  AND P.INATIVO = '2'", "Relatório do Estoque dos Produtos Inativos"};
    }
    return {"", "Relatório do Estoque dos Produtos"};
}

// Turns the three boxes into one comparison through a table of eight rows. With no box ticked the
// list is not restricted, and the marks line then shows the three signs as ticked, the same as row
// 7, because that is what the report contains.
Listagem sinal_estoque(bool positivo, bool zerado, bool negativo) {
    static const Listagem tabela[8] = {
        // index: positivo * 4 + zerado * 2 + negativo
        {"", "   ( X ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
        {"  AND P.ESTOQUE < 0", "   (   ) Positivo                  (   ) Zerado                  ( X ) Negativo"},
        {"  AND P.ESTOQUE = 0", "   (   ) Positivo                  ( X ) Zerado                  (   ) Negativo"},
        {"  AND P.ESTOQUE <= 0", "   (   ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
        {"  AND P.ESTOQUE > 0", "   ( X ) Positivo                  (   ) Zerado                  (   ) Negativo"},
        {"  AND P.ESTOQUE <> 0", "   ( X ) Positivo                  (   ) Zerado                  ( X ) Negativo"},
        {"  AND P.ESTOQUE >= 0", "   ( X ) Positivo                  ( X ) Zerado                  (   ) Negativo"},
        {"", "   ( X ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
    };
    // Positive and negative without zero give 4 + 0 + 1 = 5, the row with ESTOQUE <> 0. Reordering
    // the table or changing a weight breaks this match.
    return tabela[(positivo ? 4 : 0) + (zerado ? 2 : 0) + (negativo ? 1 : 0)];
}

// Adds to the base report window the filters by months and by reference month. The start month
// passes through two fields: valida_membro works it out and semMovimento turns it into the
// condition and its parameters, so validation has to run before the condition is built.
class Tfrmrel_estoque_produto_sem_movimentacao : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_estoque_produto_sem_movimentacao(QWidget* pai) : forms::JanelaRelatorio(declaracao_sem_movimentacao(), pai) {
        // The base constructor has already built the widgets of the declaration, so they can be
        // found by object name here. The cast relies on this group box being laid out as a grid.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = static_cast<QGridLayout*>(gb->layout());
        // Below the entry period, as the window lays them out.
        int linha = grade->rowCount();
        cbmeses_ = new QCheckBox(QStringLiteral("Meses Sem Movimentação"), gb);
        cbmeses_->setObjectName(QStringLiteral("cbfiltrar_meses"));
        edtmeses_ = new QLineEdit(gb);
        edtmeses_->setObjectName(QStringLiteral("edtmeses_sem_movimentacao"));
        grade->addWidget(cbmeses_, linha, 0);
        // The row number moves on after this field is placed, so the check box and its field share
        // a row and the reference filter takes the next one.
        grade->addWidget(edtmeses_, linha++, 1);
        cbreferencia_ = new QCheckBox(QStringLiteral("Data de Referência"), gb);
        cbreferencia_->setObjectName(QStringLiteral("cbfiltrar_referencia"));
        cbmes_ = new QComboBox(gb);
        cbmes_->setObjectName(QStringLiteral("cbmes_referencia"));
        // Months are added in calendar order, which makes the index the month less one;
        // valida_membro counts on it.
        for (int mes = 1; mes <= 12; ++mes) {
            cbmes_->addItem(busca_nome_mes(mes));
        }
        // No month is chosen at first, and valida_membro recognises that by an index below zero.
        cbmes_->setCurrentIndex(-1);
        edtano_ = new QLineEdit(gb);
        edtano_->setObjectName(QStringLiteral("edtano_referencia"));
        auto* referencia = new QHBoxLayout;
        referencia->addWidget(cbmes_);
        referencia->addWidget(edtano_);
        grade->addWidget(cbreferencia_, linha, 0);
        grade->addLayout(referencia, linha, 1);
        exclui(cbmeses_, cbreferencia_);
        // The toggled signal also comes when code changes the box, so the fields follow when
        // exclui or limpa_membro clears it. Focus moves after mostraProprios, because a hidden
        // field cannot take it.
        connect(cbmeses_, &QCheckBox::toggled, this, [this](bool marcada) {
            mostraProprios();
            if (marcada) {
                edtmeses_->setFocus();
            }
        });
        connect(cbreferencia_, &QCheckBox::toggled, this, [this](bool marcada) {
            mostraProprios();
            if (marcada) {
                cbmes_->setFocus();
            }
        });
        exclui(findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto")),
               findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto")));
        // The two orders are one choice: clearing one ticks the other (ticking one clears the
        // other already), so the list never runs in an order no box shows.
        auto* alfabetica = findChild<QCheckBox*>(QStringLiteral("cbalfabetica"));
        auto* numerica = findChild<QCheckBox*>(QStringLiteral("cbnumerica"));
        // This does not bounce for ever: ticking the other box sends true, which the handler
        // ignores, and setting a box already ticked sends no signal at all.
        for (auto [um, outro] : {std::pair{alfabetica, numerica}, std::pair{numerica, alfabetica}}) {
            connect(um, &QCheckBox::toggled, this, [outro](bool marcada) {
                if (!marcada) {
                    outro->setChecked(true);
                }
            });
        }
        // Neither filter is ticked yet, so this hides their fields before the window first shows.
        mostraProprios();
    }

protected:
    // The months or the reference are checked after the entry period and before the codes, and
    // their line and condition follow the period's; the active flag and the stock sign come last.
    void valida_membro() override {
        // Clears the start left by an earlier run, so that an unticked filter does not keep it.
        ano_inicio_ = mes_inicio_ = 0;
        if (cbmeses_->isChecked()) {
            bool ok = false;
            // An empty field fails the conversion just as letters do, so both get the same
            // message; recusa throws, and the count is not used after a failure.
            const int meses = edtmeses_->text().trimmed().toInt(&ok);
            if (!ok) {
                recusa(edtmeses_, QStringLiteral("Quantidade de Meses Sem Movimentação não Informado. Preencha o "
                                                 "Campo para Continuar..."));
            }
            const QDate hoje = relogio().date();
            // The current month counts as part of the period: in June 2024 with 3 months the start
            // is 2024/3, and a sales row from March to June keeps the product out.
            std::tie(ano_inicio_, mes_inicio_) = inicio_sem_movimentacao(hoje.year(), hoje.month(), meses);
        } else if (cbreferencia_->isChecked()) {
            if (cbmes_->currentIndex() < 0) {
                recusa(cbmes_, QStringLiteral("Mês de Referência não Informado. Preencha o Campo para Continuar..."));
            }
            bool ok = false;
            ano_inicio_ = edtano_->text().trimmed().toInt(&ok);
            if (!ok) {
                recusa(edtano_, QStringLiteral("Ano de Referência não Informado. Preencha o Campo para Continuar..."));
            }
            // Index 0 is January, so 1 is added to get the month number the sales table is
            // compared with.
            mes_inicio_ = cbmes_->currentIndex() + 1;
        }
    }
    // "Limpar" clears these filters as it clears the others; what was typed in them stays.
    void limpa_membro() override {
        // setChecked sends toggled but not clicked, so the handlers of exclui stay quiet here and
        // the two boxes are cleared independently.
        cbmeses_->setChecked(false);
        cbreferencia_->setChecked(false);
        mostraProprios();
    }
    void monta_apos_datas(QString& filtro) override { semMovimento(filtro); }
    // Runs over the fragments chosen by the check boxes and also sets the printed title, which
    // replaces the declaration's general one when just active or just inactive products are
    // listed.
    void monta_membro(QString& filtro) override {
        const Listagem a = ativos(marcada(QStringLiteral("cbprodutos_ativos")), marcada(QStringLiteral("cbprodutos_inativos")));
        filtro += QLatin1String(a.condicao);
        titulo_relatorio = QString::fromUtf8(a.titulo_ou_marcas);
        const Listagem s = sinal_estoque(marcada(QStringLiteral("cbestoque_positivo")),
                                         marcada(QStringLiteral("cbestoque_zerado")),
                                         marcada(QStringLiteral("cbestoque_negativo")));
        filtro += QLatin1String(s.condicao);
        // A carriage return ends each entry. The label, complement and value texts get one entry
        // apiece, a blank one where there is nothing to say, so that their lines stay level in
        // print.
        const QChar fim(13);
        rotulos_filtro_relatorio += QStringLiteral("Produtos com Estoque ==>") + fim;
        complemento_filtro_relatorio += QStringLiteral(" ") + fim;
        valores_filtro_relatorio += QString::fromUtf8(s.titulo_ou_marcas) + fim;
    }
    // The filter comes straight after the join, so it must bring its own WHERE. The outer join
    // keeps products without a subgroup, and the second sort column settles the order of products
    // with equal descriptions.
    std::string consulta(const std::string& filtro) const override {
        return "SELECT P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.ESTOQUE, P.PRECO_CUSTO, "
               "P.ESTOQUE * P.PRECO_CUSTO AS TOTAL_CUSTO, P.PRECO_VENDA, P.ESTOQUE * P.PRECO_VENDA AS TOTAL_PRECO "
               "FROM CAD_PRODUTO P LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO S ON S.EMPRESA = P.EMPRESA "
               "AND S.CADASTRO = P.SUBGRUPO_PRODUTO" +
               filtro +
               (marcada(QStringLiteral("cbnumerica")) ? " ORDER BY P.CADASTRO, P.DESCRICAO"
                                                        : " ORDER BY P.DESCRICAO, P.CADASTRO");
    }
    // The summary: "<n> Produtos", then "Total" before the two sums.
    void ajusta_relatorio(report::Report& r) override {
        r.band(QStringLiteral("resumo")).element(QStringLiteral("qrltotal_geral")).text = QStringLiteral("Total");
    }

private:
    // Two filters that exclude each other: ticking one clears the other (its fields hidden).
    void exclui(QCheckBox* a, QCheckBox* b) {
        // Uses clicked and click() so that the other box behaves as if the user had cleared it;
        // its own handler then receives false and stops there.
        for (auto [um, outro] : {std::pair{a, b}, std::pair{b, a}}) {
            connect(um, &QCheckBox::clicked, this, [outro](bool marcada) {
                if (marcada && outro->isChecked()) {
                    outro->click();
                }
            });
        }
    }
    void mostraProprios() {
        edtmeses_->setVisible(cbmeses_->isChecked());
        cbmes_->setVisible(cbreferencia_->isChecked());
        edtano_->setVisible(cbreferencia_->isChecked());
    }
    // Shows the message, puts the cursor in the field and throws Abort, so the calling check ends
    // at that point and needs no return after the call.
    void recusa(QWidget* campo, const QString& texto) {
        mostra_mensagem(texto);
        campo->setFocus();
        throw Abort();
    }
    // No monthly sales row from the start month on; the start from the months or the reference.
    void semMovimento(QString& onde) {
        const QChar fim(13);
        if (cbmeses_->isChecked()) {
            rotulos_filtro_relatorio += QStringLiteral("Meses Sem Moviment. ==>") + fim;
            complemento_filtro_relatorio += edtmeses_->text() + fim;
            valores_filtro_relatorio += QStringLiteral(" ") + fim;
        } else if (cbreferencia_->isChecked()) {
            rotulos_filtro_relatorio += QStringLiteral("Data Referência ==>") + fim;
            // The month is padded to two digits, so a start of March 2024 prints as 03/2024.
            complemento_filtro_relatorio +=
                QStringLiteral("%1/%2").arg(mes_inicio_, 2, 10, QLatin1Char('0')).arg(ano_inicio_) + fim;
            valores_filtro_relatorio += QStringLiteral(" ") + fim;
        } else {
            // With neither filter ticked the start is still 0/0; leaving here keeps the condition
            // and its two parameters out of the query.
            return;
        }
        // One range of the key per product (its months from the start year on); the month is tested
        // on those rows alone ("+ 0" keeps the server from opening a second range for each branch).
        onde += QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM MOV_VENDA_MENSAL_PRODUTO V WHERE V.EMPRESA = P.EMPRESA "
                               "AND V.PRODUTO = P.CADASTRO AND V.ANO >= :ANO_INICIO "
                               "AND ((V.ANO + 0 = :ANO_INICIO AND V.MES >= :MES_INICIO) OR V.ANO + 0 > :ANO_INICIO))");
        // ANO_INICIO stands three times in the text and is given once by name. With a start of
        // 2023/10, a row of 2023/9 fails both branches, 2023/10 meets the first and 2024/1 the
        // second.
        defineParametro("ANO_INICIO", ano_inicio_);
        defineParametro("MES_INICIO", mes_inicio_);
    }

    QCheckBox* cbmeses_ = nullptr;
    QLineEdit* edtmeses_ = nullptr;
    QCheckBox* cbreferencia_ = nullptr;
    QComboBox* cbmes_ = nullptr;
    QLineEdit* edtano_ = nullptr;
    // Set by valida_membro and read by semMovimento; zero means that no start was chosen.
    int ano_inicio_ = 0;
    int mes_inicio_ = 0;
};

}  // namespace

// The registry receives a function that builds the window and returns it as a QDialog, so the
// class itself can stay private to this unit.
void registra_relatorio_sem_movimentacao() {
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_estoque_produto_sem_movimentacao>(pai);
    });
}

}  // namespace zx::produtos
