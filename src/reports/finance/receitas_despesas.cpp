#include "reports/finance/receitas_despesas.h"

#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "platform/report/report.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace zx::relatorios_financeiros {
namespace receitas_despesas {

using report::Align;

// What tells a revenue report from an expense one: the table and its alias (also the prefix of
// the query's columns), the person joined and the words of the page.
struct Forma {
    const char* alias;
    const char* tabela;
    const char* pessoa;         // the person's alias
    const char* coluna_pessoa;  // the entry's person column
    QString titulo_pessoa;
    QString nome_pessoa;
    QString plural;
};

Forma forma(Lancamento l) {
    if (l == Lancamento::Receita) {
        return {"R",
                "MOV_RECEITA",
                "CL",
                "CLIENTE",
                QStringLiteral("Cliente"),
                QStringLiteral("Razão Social / Nome do Cliente"),
                QStringLiteral("Receitas")};
    }
    return {"D",
            "MOV_DESPESA",
            "FO",
            "FORNECEDOR",
            QStringLiteral("Fornec."),
            QStringLiteral("Razão Social / Nome do Fornecedor"),
            QStringLiteral("Despesas")};
}

QString titulo(Lancamento l, bool detalhado) {
    return (l == Lancamento::Receita ? QStringLiteral("Relatório das Receitas ")
                                     : QStringLiteral("Relatório das Despesas ")) +
           (detalhado ? QStringLiteral("Detalhado") : QStringLiteral("Resumido"));
}

QString tela(Lancamento l, bool detalhado) {
    return (l == Lancamento::Receita ? QStringLiteral("frmrel_receita_")
                                     : QStringLiteral("frmrel_despesa_")) +
           (detalhado ? QStringLiteral("detalhado") : QStringLiteral("resumido"));
}

// `<alias>.<coluna>`, the entry's column.
QString coluna(const Forma& f, const char* nome) {
    return QLatin1String(f.alias) + u'.' + QLatin1String(nome);
}
std::string campo(const Forma& f, const char* nome) {
    return std::string(f.alias) + '_' + nome;
}

// The expense types as the expense entry stores them, with their boxes and marks.
struct TipoDespesa {
    const char* caixa;
    const char* legenda;
    const char* valor;
};
const TipoDespesa kTiposDespesa[] = {
    {"cblistar_despesa_variavel", "Despesas Variáveis", "Despesa Variável"},
    {"cblistar_despesa_fixa", "Despesas Fixas", "Despesa Fixa"},
    {"cblistar_despesa_provisoes", "Despesas Provisões", "Despesa Provisão"},
};

// Between the plate and the description while the lookup hands both over in one text.
constexpr QChar kSeparadorVeiculo(0x1F);

forms::FiltroCodigo filtro_veiculo() {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("veiculo");
    f.legenda = f.rotulo = f.assunto = QStringLiteral("Veículo");
    f.tabela = "CAD_VEICULO";
    // The plate stands in the description's place (the vehicle lookup searches by it); the
    // description follows it and goes to a field of its own.
    f.campo_nome = "PLACA";
    f.nome_descricao = QStringLiteral("edtplaca_veiculo");
    f.complementos_descricao = {{QString(kSeparadorVeiculo), "DESCRICAO"}};
    f.coluna = QStringLiteral("D.VEICULO");
    f.tela_cadastro = QStringLiteral("frmcad_veiculo");
    f.tela_consulta = QStringLiteral("frmcons_veiculo");
    return f;
}

forms::DeclaracaoRelatorio declaracao_lancamentos(Lancamento l, bool detalhado) {
    const Forma f = forma(l);
    forms::DeclaracaoRelatorio d;
    d.tela = tela(l, detalhado);
    d.titulo = d.titulo_relatorio = titulo(l, detalhado);
    d.caminho = forms::Caminho::C;
    d.alias = QLatin1String(f.alias);

    forms::FiltroData emissao;
    emissao.chave = QStringLiteral("data_emissao");
    emissao.legenda = QStringLiteral("Data da Emissão");
    emissao.rotulo = QStringLiteral("Emissão");
    emissao.nome_inicial = QStringLiteral("Data Inicial da Emissão");
    emissao.nome_final = QStringLiteral("Data Final da Emissão");
    emissao.coluna = coluna(f, "EMISSAO");
    d.datas = {emissao};

    // The receivables' rows, compared on this report's columns.
    const auto conta = [&f](const char* chave, const char* nome) {
        forms::FiltroCodigo c = bancario::filtro_conta_receber(QLatin1String(chave));
        c.coluna = coluna(f, nome);
        return c;
    };
    if (l == Lancamento::Receita) {
        d.codigos = {conta("cliente", "CLIENTE"), conta("vendedor", "VENDEDOR"),
                     conta("instrucao_cobranca", "INSTRUCAO_COBRANCA")};
    } else {
        d.codigos = {forms::filtro_fornecedor_relatorio(
                         QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"),
                         QStringLiteral("Fornecedor"), coluna(f, "FORNECEDOR")),
                     filtro_veiculo()};
    }
    d.codigos.push_back(conta("centro_custo", "CENTRO_CUSTO"));
    d.codigos.push_back(conta("plano_contas", "PLANO_CONTAS"));

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    if (l == Lancamento::Despesa) {
        for (const TipoDespesa& t : kTiposDespesa) {
            listar.opcoes.push_back({QLatin1String(t.caixa), QString::fromUtf8(t.legenda), true});
        }
    }
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), true, {}},
                forms::ordem_numerica_alfabetica()};

    const QString valor = QStringLiteral(",0.00");
    if (detalhado) {
        d.colunas = {{QStringLiteral("Número"), campo(f, "NUMERO"), 45, Align::Right},
                     {QStringLiteral("Emissão"), campo(f, "EMISSAO"), 58},
                     {f.titulo_pessoa, campo(f, f.coluna_pessoa), 42, Align::Right},
                     {f.nome_pessoa, std::string(f.pessoa) + "_NOME", 210},
                     {QStringLiteral("Referência"), campo(f, "DESCRICAO"), 165},
                     {QStringLiteral("Documento"), campo(f, "DOCUMENTO"), 95},
                     {QStringLiteral("Valor"), campo(f, "VALOR"), 98, Align::Right, valor, true}};
        d.contagem = f.plural;
    } else {
        d.colunas = {{QStringLiteral("Plano Contas"), campo(f, "PLANO_CONTAS"), 110},
                     {QStringLiteral("Descrição do Plano de Contas"), "PC_DESCRICAO", 470},
                     {QStringLiteral("Valor"), campo(f, "VALOR"), 130, Align::Right, valor, true}};
    }
    return d;
}

// A group of the page: its code and description in bold, its footer "<descrição> ==>" with the
// group's sums.
forms::GrupoRelatorio grupo(const QString& nome, const std::string& codigo, const char* descricao,
                            double largura_codigo) {
    forms::GrupoRelatorio g;
    g.nome = nome;
    g.campo = QString::fromStdString(codigo);
    g.cabecalho = {{{}, codigo, largura_codigo}, {{}, descricao, 450}};
    g.rotulo = [d = QLatin1String(descricao)](report::Context& c) {
        return c.text(d) + QStringLiteral(" ==>");
    };
    return g;
}

// The box layout that holds `w` in its row of the filter grid.
QBoxLayout* linha_de(QWidget* w) {
    QLayout* grade = w->parentWidget()->layout();
    for (int i = 0; i < grade->count(); ++i) {
        if (auto* l = qobject_cast<QBoxLayout*>(grade->itemAt(i)->layout());
            l && l->indexOf(w) >= 0) {
            return l;
        }
    }
    return nullptr;
}

}  // namespace receitas_despesas

// The vehicle's plate and description, each in its field.
struct RelatorioLancamentos::Veiculo {
    QCheckBox* caixa = nullptr;
    QLineEdit* placa = nullptr;
    QLineEdit* descricao = nullptr;
};

RelatorioLancamentos::RelatorioLancamentos(Lancamento lancamento, bool detalhado, QWidget* pai)
    : forms::JanelaRelatorio(receitas_despesas::declaracao_lancamentos(lancamento, detalhado), pai),
      lancamento_(lancamento),
      detalhado_(detalhado),
      veiculo_(std::make_unique<Veiculo>()) {
    if (lancamento_ == Lancamento::Despesa) {
        monta_veiculo();
    }
}

RelatorioLancamentos::~RelatorioLancamentos() = default;

void RelatorioLancamentos::monta_veiculo() {
    Veiculo& v = *veiculo_;
    v.caixa = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_veiculo"));
    v.placa = findChild<QLineEdit*>(QStringLiteral("edtplaca_veiculo"));
    v.placa->setFixedWidth(80);
    v.descricao = new QLineEdit(v.placa->parentWidget());
    v.descricao->setObjectName(QStringLiteral("edtdescricao_veiculo"));
    v.descricao->setFixedWidth(240);
    v.descricao->setReadOnly(true);
    v.descricao->setEnabled(false);
    v.descricao->hide();
    if (QBoxLayout* linha = receitas_despesas::linha_de(v.placa)) {
        linha->insertWidget(linha->indexOf(v.placa) + 1, v.descricao);
    }
    connect(v.caixa, &QCheckBox::toggled, v.descricao, &QWidget::setVisible);
    // The lookup hands plate and description over together: each goes to its field; emptied,
    // both are.
    connect(v.placa, &QLineEdit::textChanged, this, [&v](const QString& texto) {
        const qsizetype i = texto.indexOf(receitas_despesas::kSeparadorVeiculo);
        if (i >= 0) {
            v.descricao->setText(texto.mid(i + 1));
            v.placa->setText(texto.left(i).trimmed());
        } else if (texto.isEmpty()) {
            v.descricao->clear();
        }
    });
}

void RelatorioLancamentos::limpa_membro() {
    if (veiculo_->descricao) {
        veiculo_->descricao->clear();
        veiculo_->descricao->hide();
    }
}

void RelatorioLancamentos::monta_membro(QString& filtro) {
    if (lancamento_ == Lancamento::Despesa) {
        monta_veiculo_banda();
        monta_tipos_despesa(filtro);
    }
}

std::string RelatorioLancamentos::consulta(const std::string& filtro) const {
    // %1 the entry's alias, %2 the person's, %3 the entry's person column, %4 the table.
    QString sql = QStringLiteral(
        R"sql(SELECT %1.CENTRO_CUSTO %1_CENTRO_CUSTO, CC.DESCRICAO CC_DESCRICAO, %1.PLANO_CONTAS %1_PLANO_CONTAS,
       PC.DESCRICAO PC_DESCRICAO)sql");
    QString agrupa = QStringLiteral("%1.CENTRO_CUSTO, CC.DESCRICAO, %1.PLANO_CONTAS, PC.DESCRICAO");
    QString ordem =
        marcada(QStringLiteral("cbordem_numerica"))
            ? agrupa
            : QStringLiteral("CC.DESCRICAO, %1.CENTRO_CUSTO, PC.DESCRICAO, %1.PLANO_CONTAS");
    if (detalhado_) {
        // Every column is grouped on, with no sum: the entries, keyed by their number, stay
        // one line each.
        sql += QStringLiteral(R"sql(, %1.NUMERO %1_NUMERO, %1.EMISSAO %1_EMISSAO, %1.%3 %1_%3,
       %2.NOME %2_NOME, %1.DESCRICAO %1_DESCRICAO, %1.DOCUMENTO %1_DOCUMENTO, %1.VALOR %1_VALOR)sql");
        const QString resto = QStringLiteral(R"sql(, %1.NUMERO, %1.EMISSAO, %1.%3,
          %2.NOME, %1.DESCRICAO, %1.DOCUMENTO, %1.VALOR)sql");
        agrupa += resto;
        ordem += resto;
    } else {
        sql += QStringLiteral(", SUM(%1.VALOR) %1_VALOR");
    }
    sql += QStringLiteral(R"sql(
  FROM %4 %1
  LEFT OUTER JOIN CAD_CENTRO_CUSTO CC ON(CC.EMPRESA = %1.EMPRESA AND CC.CADASTRO = %1.CENTRO_CUSTO)
  LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON(PC.EMPRESA = %1.EMPRESA AND PC.CADASTRO = %1.PLANO_CONTAS)
  LEFT OUTER JOIN CAD_PESSOA %2 ON(%2.CADASTRO = %1.%3)
)sql");
    const QString fim =
        QStringLiteral("\n GROUP BY ") + agrupa + QStringLiteral("\n ORDER BY ") + ordem;
    // Replaced by hand, not by arg(): several of the marks are absent from some of these texts.
    const receitas_despesas::Forma f = receitas_despesas::forma(lancamento_);
    const auto nomes = [&f](QString t) {
        return t.replace(QStringLiteral("%1"), QLatin1String(f.alias))
            .replace(QStringLiteral("%2"), QLatin1String(f.pessoa))
            .replace(QStringLiteral("%3"), QLatin1String(f.coluna_pessoa))
            .replace(QStringLiteral("%4"), QLatin1String(f.tabela))
            .toStdString();
    };
    return nomes(sql) + filtro + nomes(fim);
}

std::unique_ptr<report::Report> RelatorioLancamentos::escolhe_relatorio(int papel) {
    const receitas_despesas::Forma f = receitas_despesas::forma(lancamento_);
    const auto& colunas = declaracao().colunas;
    auto r = forms::pagina_padrao(colunas, false, papel, declaracao().contagem);
    // The band may name a whole account of the chart.
    forms::codigos_longos_filtro(*r);
    forms::agrupa_pagina(
        *r, colunas,
        receitas_despesas::grupo(QStringLiteral("centro_custo"),
                                 receitas_despesas::campo(f, "CENTRO_CUSTO"), "CC_DESCRICAO", 50));
    if (detalhado_) {
        forms::agrupa_pagina(*r, colunas,
                             receitas_despesas::grupo(QStringLiteral("plano_contas"),
                                                      receitas_despesas::campo(f, "PLANO_CONTAS"),
                                                      "PC_DESCRICAO", 110));
    }
    return r;
}

// The vehicle's line of the filter band: three blanks, the plate, two blanks, the description.
void RelatorioLancamentos::monta_veiculo_banda() {
    const Veiculo& v = *veiculo_;
    if (!v.caixa->isChecked()) {
        return;
    }
    // Its line comes after the date's and the supplier's, when they are there.
    int linha = 0;
    for (const char* antes : {"cbfiltrar_data_emissao", "cbfiltrar_fornecedor"}) {
        if (findChild<QCheckBox*>(QLatin1String(antes))->isChecked()) {
            ++linha;
        }
    }
    const QChar fim(13);
    QStringList valores = valores_filtro_relatorio.split(fim);
    valores[linha] =
        QStringLiteral("   ") + v.placa->text() + QStringLiteral("  ") + v.descricao->text();
    valores_filtro_relatorio = valores.join(fim);
}

// The expense types ticked: a line of marks, last and without a carriage return, and only
// entries of those types; none ticked, every entry, with a type or without.
void RelatorioLancamentos::monta_tipos_despesa(QString& filtro) {
    QString marcas;
    QStringList parametros;
    bool algum = false;
    const char* const textos[] = {" ) Variáveis    ( ", " ) Fixas     ( ", " ) Provisões"};
    int i = 0;
    for (const receitas_despesas::TipoDespesa& t : receitas_despesas::kTiposDespesa) {
        const bool marcado = marcada(QLatin1String(t.caixa));
        algum = algum || marcado;
        marcas +=
            (marcado ? QStringLiteral("X") : QStringLiteral(" ")) + QString::fromUtf8(textos[i]);
        const std::string parametro = "TIPO_DESPESA_" + std::to_string(++i);
        defineParametro(parametro, marcado ? QString::fromUtf8(t.valor) : QString());
        parametros << QStringLiteral(":") + QString::fromStdString(parametro);
    }
    if (!algum) {
        return;
    }
    rotulos_filtro_relatorio += QStringLiteral("Despesas ==>");
    complemento_filtro_relatorio += QStringLiteral(" ");
    valores_filtro_relatorio += QStringLiteral("   ( ") + marcas;
    filtro += QStringLiteral("   AND COALESCE(D.TIPO_DESPESA, '') <> '' AND D.TIPO_DESPESA IN (") +
              parametros.join(QStringLiteral(", ")) + u')';
}

}  // namespace zx::relatorios_financeiros
