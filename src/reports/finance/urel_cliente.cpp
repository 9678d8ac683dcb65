/*
 * Declares, filters, queries and lays out the printed listing of clients, and registers its
 * window. declaracao_cliente supplies the filters and options from which the JanelaPessoas base is
 * constructed, and criaAniversario then adds the birthday row by hand. The overrides split the
 * work: valida_membro checks the birthday entries, monta_membro turns the ticked options into
 * conditions and parameters, consulta joins them to kSelecao with an order, and leiaute and
 * ajusta_pagina shape the page. They share the state of the widgets, which are looked up by object
 * name, so a name in the declaration must match the one passed to marcada or findChild. Positions
 * in the month list start at 0, while SQL and QDate take months from 1.
 */
#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "platform/ui/abort.h"
#include "reports/finance/relatorio_pessoas.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace zx::relatorios_financeiros {
namespace relatorio_cliente {

using report::Align;
using report::Band;
using report::Context;
using report::Element;

const QString kTela = QStringLiteral("frmrel_cliente");
const QString kTitulo = QStringLiteral("Relatório dos Clientes");

// The CL_ and CI_ aliases are the field names that leiaute prints, so renaming one means changing
// both places. The text stops after the joins, with no WHERE: the filter passed to consulta has to
// bring it. The outer joins keep clients whose city is missing or unknown.
const char* const kSelecao =
    R"sql( SELECT CL.CADASTRO CL_CADASTRO, CL.NOME CL_NOME, CL.FANTASIA CL_FANTASIA, CL.ENDERECO CL_ENDERECO, CL.BAIRRO
        CL_BAIRRO, CL.CEP CL_CEP, CL.CIDADE CL_CIDADE, CI.NOME CI_NOME, CI.ESTADO CI_ESTADO, CL.CNPJ_CPF
        CL_CNPJ_CPF, CL.IE_RG CL_IE_RG, CL.FONE_01 CL_FONE_01, CL.CLI_PESSOA_DEPTO_COMPRAS CL_CLI_PESSOA_DEPTO_COMPRAS,
        CL.FONE_02 CL_FONE_02, CL.FAX CL_FAX, CL.CELULAR CL_CELULAR, CL.CLI_DATA_NASCIMENTO CL_CLI_DATA_NASCIMENTO
 FROM CAD_PESSOA CL
 LEFT OUTER JOIN CAD_CIDADE CI ON(CI.CADASTRO = CL.CIDADE)
 LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO ES ON(ES.ESTADO = CI.ESTADO))sql";
// Ties three places together: the alias in kSelecao, the column added by leiaute and the element
// that ajusta_pagina looks for.
const char* const kAniversario = "CL_CLI_DATA_NASCIMENTO";

forms::FiltroCodigo filtro_convenio() {
    forms::FiltroCodigo f;
    // criaAniversario finds the check box and the edit of this filter by names ending in this key,
    // so the two must change together.
    f.chave = QStringLiteral("convenio");
    f.legenda = f.rotulo = f.assunto = QStringLiteral("Convênio");
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    f.por_empresa = false;
    f.coluna_papel = "TIPO_CONVENIO";
    f.papel = QStringLiteral("Convênio");
    // "Filtrar" asks only that the person exists.
    f.papel_ao_filtrar = false;
    f.tipos_pessoa.convenios = true;
    // The agreement is itself a row of CAD_PESSOA; the client points to it through this column,
    // which is what the typed code is compared with.
    f.coluna = QStringLiteral("CL.CLI_CONVENIO");
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    return f;
}

// "CL" is the alias kSelecao gives to CAD_PESSOA. kTitulo has to stay defined above this constant,
// since globals of one source file are initialised in order and its value is copied here.
const PessoasRelatorio kClientes{QStringLiteral("CL"),
                                 QStringLiteral("cliente"),
                                 QStringLiteral("Cliente"),
                                 QStringLiteral("Clientes"),
                                 QStringLiteral("CLI_INATIVO"),
                                 kTitulo,
                                 false};

// Starts from the declaration common to the people reports and appends four code filters. Their
// order matters beyond this function: criaAniversario moves the grid rows by number, so adding,
// removing or reordering a filter means revising that map too.
forms::DeclaracaoRelatorio declaracao_cliente() {
    const auto opcao = [](const char* nome, const char* legenda) {
        // Names are plain ASCII, but captions carry accents: read as Latin-1, the two UTF-8 bytes
        // of the "ç" in "Endereço" would show as two characters.
        return forms::Opcao{QLatin1String(nome), QString::fromUtf8(legenda), false};
    };
    forms::DeclaracaoRelatorio d = declaracao_pessoas(
        kClientes, QStringLiteral("TIPO_CLIENTE"),
        {opcao("cblistar_endereco_completo", "Endereço, Bairro e Cidade"),
         opcao("cblistar_contato_depto_compra", "Contato do Depto de Compras"),
         opcao("cblistar_acerto_cadastro_pendente", "Acerto do Cadastro Pendente (SPED FISCAL)"),
         opcao("cblistar_acerto_cadastro_concluido", "Acerto do Cadastro Concluído (SPED FISCAL)"),
         opcao("cblistar_cliente_spc", "Somente clientes enviados ao SPC")},
        {opcao("cbordenar_data", "Data de Aniversário")});
    d.tela = kTela;
    forms::FiltroCodigo vendedor =
        relatorios_vendas::filtro_venda_vendedor(QStringLiteral("vendedor"));
    // The filter comes from the sales reports, so its column is pointed here at the seller
    // recorded on the client.
    vendedor.coluna = QStringLiteral("CL.VENDEDOR");
    vendedor.papel_ao_filtrar = false;
    // Checked and written into the band in this order; the rows show the seller last.
    for (const forms::FiltroCodigo& f :
         {relatorios_vendas::filtro_venda_vendedor(QStringLiteral("rota")), vendedor,
          relatorios_vendas::filtro_venda_vendedor(QStringLiteral("ramo_atividade")),
          filtro_convenio()}) {
        d.codigos.push_back(f);
    }
    return d;
}

// Moves the rows of a grid: row r goes to linhas[r].
void reordena_linhas(QGridLayout* grade, const std::map<int, int>& linhas) {
    // The grid is emptied before anything goes back. Moving items in place could move one twice:
    // with 4 to 3 and 3 to 6, an item from row 4 would land on row 3 and then go on to row 6.
    std::vector<std::tuple<QLayoutItem*, int, int>> itens;
    while (grade->count() > 0) {
        int linha = 0, coluna = 0, altura = 0, largura = 0;
        grade->getItemPosition(0, &linha, &coluna, &altura, &largura);
        const auto destino = linhas.find(linha);
        // Position 0 is read and taken on each pass because takeAt shifts the remaining items
        // down. Rows absent from the map keep their number.
        itens.emplace_back(grade->takeAt(0), destino == linhas.end() ? linha : destino->second,
                           coluna);
    }
    for (const auto& [item, linha, coluna] : itens) {
        // Items return with a span of one row and one column; the spans read above are not carried
        // over.
        grade->addItem(item, linha, coluna);
    }
}

class Tfrmrel_cliente : public JanelaPessoas {
public:
    // The base constructor must have built the declared widgets by the time this body runs, as the
    // lookups here and in criaAniversario depend on them.
    explicit Tfrmrel_cliente(QWidget* pai) : JanelaPessoas(declaracao_cliente(), kClientes, pai) {
        criaAniversario();
        // Pending and concluded registration fixes exclude each other.
        auto* pendente = findChild<QCheckBox*>(QStringLiteral("cblistar_acerto_cadastro_pendente"));
        auto* concluido =
            findChild<QCheckBox*>(QStringLiteral("cblistar_acerto_cadastro_concluido"));
        for (auto [cb, outro] : {std::pair{pendente, concluido}, std::pair{concluido, pendente}}) {
            // Unticking the other box fires its own toggled with false, which does nothing, so the
            // two handlers cannot loop. Both boxes may still be off, and monta_membro then adds no
            // condition.
            connect(cb, &QCheckBox::toggled, this, [outro](bool marcado) {
                if (marcado) {
                    outro->setChecked(false);
                }
            });
        }
    }

protected:
    void limpa_membro() override {
        // setChecked does not emit clicked, the signal that the birthday row listens to, so
        // marcaAniversario has to be called by hand to hide the inputs.
        aniversario_->setChecked(false);
        marcaAniversario();
        mes_->setCurrentIndex(-1);
        // Clears typed text as well, since the month box is editable and can hold text that is not
        // in its list.
        mes_->setEditText({});
    }

    // Checks the birthday entries only when that filter is ticked. A failure shows its message,
    // puts the focus on the month and leaves by throwing Abort, so the checks after it do not run.
    void valida_membro() override {
        if (!aniversario_->isChecked()) {
            return;
        }
        const auto falha = [this](const QString& texto) {
            mostra_mensagem(texto);
            mes_->setFocus();
            throw Abort();
        };
        if (mesEscolhido() < 0) {
            falha(QStringLiteral("Mês do Aniversário não Informado ou Inválido. Verifique..."));
        }
        // Compared as numbers, because as text "9" would come after "10". Equal days pass: 10 to
        // 10 selects a single day.
        if (dia_inicial_->currentText().toInt() > dia_final_->currentText().toInt()) {
            falha(
                QStringLiteral("O dia inicial do período de aniversário não pode ser maior do que "
                               "o dia final. Verifique..."));
        }
    }

    void monta_membro(QString& filtro) override {
        monta_status(filtro);
        const bool pendente = marcada(QStringLiteral("cblistar_acerto_cadastro_pendente"));
        const bool concluido = marcada(QStringLiteral("cblistar_acerto_cadastro_concluido"));
        // True when exactly one box is ticked. Pending binds "1" and concluded binds "2"; with
        // neither ticked, both kinds are listed.
        if (pendente != concluido) {
            // The fragments added here begin with AND, so they rely on the filter already holding
            // a WHERE with a condition.
            filtro += QStringLiteral("  AND CL.ACERTO_CADASTRO = :ACERTO_CADASTRO");
            defineParametro("ACERTO_CADASTRO",
                            pendente ? QStringLiteral("1") : QStringLiteral("2"));
            linha_filtro(
                QStringLiteral("Acerto Cadastro ==>"), QStringLiteral(" "),
                pendente
                    ? QStringLiteral(
                          "   ( X ) Pendente                                (    ) Concluído")
                    : QStringLiteral(
                          "   (    ) Pendente                                ( X ) Concluído"));
        }
        monta_tipos_pessoa(filtro);
        if (aniversario_->isChecked()) {
            // Month and day are compared apart from the year, so a birth in any year matches. A
            // client with no birth date fails the comparison and is left out.
            filtro += QStringLiteral(
                "  AND EXTRACT(MONTH FROM CL.CLI_DATA_NASCIMENTO) = :MES_ANIVERSARIO"
                "  AND EXTRACT(DAY FROM CL.CLI_DATA_NASCIMENTO) BETWEEN :DIA_INICIAL_ANIVERSARIO"
                " AND :DIA_FINAL_ANIVERSARIO");
            // The list position becomes a month number: the first month is at 0 and is bound as 1.
            // Position -1 has no meaning here or in the at() below, so valida_membro must have
            // refused it beforehand.
            defineParametro("MES_ANIVERSARIO", mesEscolhido() + 1);
            defineParametro("DIA_INICIAL_ANIVERSARIO", dia_inicial_->currentText().toInt());
            defineParametro("DIA_FINAL_ANIVERSARIO", dia_final_->currentText().toInt());
            linha_filtro(QStringLiteral("Aniversário ==>"), QStringLiteral(" "),
                         QStringLiteral(" ") + forms::meses_periodo().at(mesEscolhido()));
        }
        if (marcada(QStringLiteral("cblistar_cliente_spc"))) {
            filtro += QStringLiteral("  AND CL.CLI_SPC = :CLI_SPC");
            defineParametro("CLI_SPC", QStringLiteral("2"));
            linha_filtro(QStringLiteral("Clientes ==>"), QStringLiteral(" "),
                         QStringLiteral("   ( X ) Enviados ao SPC"));
        }
    }

    std::string consulta(const std::string& filtro) const override {
        std::string sql = std::string(kSelecao) + "\n" + filtro;
        // The first match decides the order: the city listing goes ahead of the ordering boxes,
        // then code, trade name and name. The birthday order has no test of its own and is what
        // remains when none of these applies.
        if (por_cidade()) {
            return sql + ordem_cidade();
        }
        if (marcada(QStringLiteral("cbordenar_cadastro"))) {
            return sql + "\n ORDER BY CL.CADASTRO";
        }
        if (marcada(QStringLiteral("cbordenar_fantasia"))) {
            return sql + "\n ORDER BY CL.FANTASIA, CL.NOME";
        }
        if (marcada(QStringLiteral("cbordenar_nome"))) {
            return sql + "\n ORDER BY CL.NOME";
        }
        // Birthdays as the calendar runs: the month first, so 5 July never comes with 5 March.
        return sql +
               "\n ORDER BY EXTRACT(MONTH FROM CL.CLI_DATA_NASCIMENTO),"
               " EXTRACT(DAY FROM CL.CLI_DATA_NASCIMENTO), CL.NOME";
    }

    // Chooses the columns from three answers: whether the listing is by city, whether the full
    // address is wanted and whether the purchasing contact is. The full address takes two lines
    // per client and has no birthday column; the other layouts take one line and end with it.
    LeiautePessoas leiaute(bool cidade, bool endereco) const override {
        const bool contato = marcada(QStringLiteral("cblistar_contato_depto_compra"));
        LeiautePessoas l;
        const forms::ColunaRelatorio cadastro{QStringLiteral("Cadastro"), "CL_CADASTRO", 45,
                                              Align::Right};
        const QString nome = QStringLiteral("Razão Social / Nome do Cliente");
        if (endereco) {
            l.linha = {cadastro,
                       {nome, "CL_NOME", 235},
                       {QStringLiteral("Endereço"), "CL_ENDERECO", 200},
                       {QStringLiteral("Bairro"), "CL_BAIRRO", 110}};
            // The city column is left out of the listing by city. With it the widths add up to 710
            // (45 + 235 + 200 + 110 + 120), without it to 590.
            if (!cidade) {
                l.linha.push_back({QStringLiteral("Cidade"), "CI_NOME", 120});
            }
            if (contato) {
                l.segunda_linha = {{QStringLiteral("Contato"), "CL_CLI_PESSOA_DEPTO_COMPRAS", 150},
                                   {QStringLiteral("Fone 01"), "CL_FONE_01", 90},
                                   {QStringLiteral("Fone 02"), "CL_FONE_02", 90},
                                   {QStringLiteral("Fax"), "CL_FAX", 90},
                                   {QStringLiteral("Celular"), "CL_CELULAR", 90}};
            } else {
                l.segunda_linha = {{QStringLiteral("Fantasia / Sobrenome"), "CL_FANTASIA", 200},
                                   {QStringLiteral("Fone 01"), "CL_FONE_01", 90},
                                   {QStringLiteral("Cnpj / Cpf"), "CL_CNPJ_CPF", 120},
                                   {QStringLiteral("IE / RG"), "CL_IE_RG", 110}};
            }
            return l;
        }
        if (contato) {
            l.linha = {cadastro,
                       {nome, "CL_NOME", 165},
                       {QStringLiteral("Contato"), "CL_CLI_PESSOA_DEPTO_COMPRAS", 100},
                       {QStringLiteral("Fone 02"), "CL_FONE_02", 75},
                       {QStringLiteral("Fax"), "CL_FAX", 75},
                       {QStringLiteral("Celular"), "CL_CELULAR", 75}};
        } else {
            l.linha = {
                cadastro,
                {nome, "CL_NOME", 185},
                {cidade ? QStringLiteral("Fant./Sobrenome") : QStringLiteral("Fant./Sobren."),
                 "CL_FANTASIA", 115},
                {QStringLiteral("Cnpj / Cpf"), "CL_CNPJ_CPF", 105},
                {QStringLiteral("IE / RG"), "CL_IE_RG", 90}};
        }
        // Common to both one-line layouts, bringing them to 705 wide with the contact (535 + 80 +
        // 90) and 710 without it (540 + 80 + 90). A wider column needs the room taken from
        // another.
        l.linha.push_back({QStringLiteral("Fone 01"), "CL_FONE_01", 80});
        l.linha.push_back({QStringLiteral("Data Aniversário"), kAniversario, 90});
        return l;
    }

    // The short layouts print the birthday as day and month.
    void ajusta_pagina(report::Report& r) override {
        // The full-address layouts have no birthday element, so the hook below would have nothing
        // to fill.
        if (endereco_completo()) {
            return;
        }
        Band& detalhe = r.band(QStringLiteral("detalhe"));
        for (Element& e : detalhe.elements) {
            if (e.field == QLatin1String(kAniversario)) {
                // The name given here is the one by which the hook finds the element, so both
                // choices must follow the same por_cidade() test.
                e.name = por_cidade() ? QStringLiteral("qrlaniversario_cidade")
                                      : QStringLiteral("qrlaniversario");
                // Unbinds the element from the column, as its text now comes from the hook.
                e.field.clear();
            }
        }
        // Assigning replaces whatever hook the band already held; code that needs both has to keep
        // the earlier one and call it. The name is captured by value because the hook runs after
        // this method has returned.
        detalhe.beforePrint = [nome = por_cidade()
                                          ? QStringLiteral("qrlaniversario_cidade")
                                          : QStringLiteral("qrlaniversario")](Band& b, Context& c) {
            const QDate data = c.value(QLatin1String(kAniversario)).toDate();
            // A birth date of 5 July 1980 prints as "05/07"; a missing one prints blank.
            b.element(nome).text =
                data.isValid() ? data.toString(QStringLiteral("dd/MM")) : QString();
        };
    }

private:
    // Gives the position of the month in the list, or -1 when the text is not exactly one of its
    // entries. Callers add 1 to get the month number.
    int mesEscolhido() const { return forms::meses_periodo().indexOf(mes_->currentText()); }

    // "Mês de Aniversário" with its month, its period box and the two day lists, in the row
    // before the seller's.
    void criaAniversario() {
        auto* caixa = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        // The cast is unchecked, so the filter box must be laid out by a QGridLayout.
        auto* grade = static_cast<QGridLayout*>(caixa->layout());
        // Codes are declared city, state, route, seller, line of business, agreement.
        reordena_linhas(grade, {{3, 6}, {4, 3}, {5, 4}});
        aniversario_ = new QCheckBox(QStringLiteral("Mês de Aniversário"), caixa);
        aniversario_->setObjectName(QStringLiteral("cbfiltrar_data_aniversario"));
        mes_ = new QComboBox(caixa);
        mes_->setObjectName(QStringLiteral("cbfiltro_mes"));
        mes_->setEditable(true);
        // Keeps typed text from being added as a new entry, which would break the link between
        // list position and month number.
        mes_->setInsertPolicy(QComboBox::NoInsert);
        mes_->addItems(forms::meses_periodo());
        periodo_ = new QCheckBox(QStringLiteral("Período do Mês (Dia inicial e final)"), caixa);
        periodo_->setObjectName(QStringLiteral("cbfiltrar_periodo_aniversario"));
        // Stays disabled: it only mirrors the birthday box through marcaAniversario, and the query
        // does not read it.
        periodo_->setEnabled(false);
        dia_inicial_ = new QComboBox(caixa);
        dia_inicial_->setObjectName(QStringLiteral("cbfiltro_dia_inicial"));
        ate_ = new QLabel(QStringLiteral("até"), caixa);
        ate_->setObjectName(QStringLiteral("lblate_aniversario"));
        dia_final_ = new QComboBox(caixa);
        dia_final_->setObjectName(QStringLiteral("cbfiltro_dia_final"));
        auto* linha = new QHBoxLayout;
        // entradas() returns the member pointers, so the five widgets must exist by now. Its order
        // is their order from left to right.
        for (QWidget* w : entradas()) {
            linha->addWidget(w);
        }
        linha->addStretch();
        grade->addWidget(aniversario_, 5, 0);
        grade->addLayout(linha, 5, 1);

        // The tab order follows the rows.
        std::vector<QWidget*> ordem;
        // These lists follow the rearranged rows: business, agreement, birthday, then seller.
        // periodo_ is left out because a disabled box cannot take the focus.
        for (const char* chave : {"ramo_atividade", "convenio"}) {
            const QString c = QString::fromLatin1(chave);
            ordem.push_back(findChild<QCheckBox*>(QStringLiteral("cbfiltrar_") + c));
            ordem.push_back(findChild<QLineEdit*>(QStringLiteral("edt") + c));
        }
        ordem.push_back(aniversario_);
        ordem.push_back(mes_);
        ordem.push_back(dia_inicial_);
        ordem.push_back(dia_final_);
        ordem.push_back(findChild<QCheckBox*>(QStringLiteral("cbfiltrar_vendedor")));
        ordem.push_back(findChild<QLineEdit*>(QStringLiteral("edtvendedor")));
        QWidget* anterior = findChild<QLineEdit*>(QStringLiteral("edtrota"));
        for (QWidget* w : ordem) {
            // Each call links just one pair, so the chain is built from the route's edit onwards,
            // with each widget becoming the predecessor of the next.
            setTabOrder(anterior, w);
            anterior = w;
        }

        // clicked answers the user only; code that changes the box has to call marcaAniversario
        // itself, as limpa_membro does.
        connect(aniversario_, &QCheckBox::clicked, this, [this] { marcaAniversario(); });
        // A month typed whole counts as chosen.
        connect(mes_, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
            // MatchFixedString ignores case, and setting the index rewrites the text as the list
            // spells it, which is the form mesEscolhido compares. The test against the current
            // index stops a second round when that rewriting triggers this handler again.
            const int i = mes_->findText(texto, Qt::MatchFixedString);
            if (i >= 0 && i != mes_->currentIndex()) {
                mes_->setCurrentIndex(i);
            }
        });
        connect(mes_, &QComboBox::currentIndexChanged, this, [this](int i) {
            // Clearing the month gives -1, which names no month; the day lists are then left as
            // they are.
            if (i >= 0) {
                preencheDias(i + 1);
            }
        });
    }

    // Shared by the row's layout and by marcaAniversario, so a widget added here is both placed
    // and shown or hidden with the others.
    std::vector<QWidget*> entradas() const {
        return {mes_, periodo_, dia_inicial_, ate_, dia_final_};
    }

    // Brings the row in line with the birthday box: the inputs show only while it is ticked, and
    // ticking it starts again from the first month with its whole range of days.
    void marcaAniversario() {
        const bool marcado = aniversario_->isChecked();
        for (QWidget* w : entradas()) {
            w->setVisible(marcado);
        }
        periodo_->setChecked(marcado);
        if (marcado) {
            mes_->setCurrentIndex(0);
            // Called directly because setCurrentIndex signals only a change: if the first month is
            // already current, the handler that fills the days does not run.
            preencheDias(1);
            mes_->setFocus();
        }
    }

    // The days the month has in the current year, the first chosen as start and the last as end.
    void preencheDias(int mes) {
        // mes runs from 1 to 12. For April this gives 30, so both lists hold 1 to 30, the start
        // stands on position 0 ("1") and the end on position 29 ("30").
        const int dias = calcula_ultimo_dia_mes(QDate(relogio().date().year(), mes, 1)).day();
        for (QComboBox* c : {dia_inicial_, dia_final_}) {
            // Refilling discards the days chosen before, so changing the month returns the range
            // to the whole month.
            c->clear();
            for (int dia = 1; dia <= dias; ++dia) {
                c->addItem(QString::number(dia));
            }
        }
        dia_inicial_->setCurrentIndex(0);
        dia_final_->setCurrentIndex(dias - 1);
    }

    // Null until criaAniversario runs. The filter box is the Qt parent of these widgets and
    // destroys them, so they must not be deleted here.
    QCheckBox* aniversario_ = nullptr;
    QComboBox* mes_ = nullptr;
    QCheckBox* periodo_ = nullptr;
    QComboBox* dia_inicial_ = nullptr;
    QLabel* ate_ = nullptr;
    QComboBox* dia_final_ = nullptr;
};

}  // namespace relatorio_cliente

void registra_cliente() {
    using namespace relatorio_cliente;
    // Only the recipe is registered: a window is built each time the function is called, and the
    // unique_ptr hands it over to the caller.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_cliente>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
