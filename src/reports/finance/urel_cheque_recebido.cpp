/*
 * Builds the filter window for the report of received cheques and turns its choices into a SQL
 * query, the filter lines printed with the report, and a page layout. A declaration describes the
 * standard controls to the base window; the class then finds them by object name, rearranges the
 * customer row, adds rows for the holder and the CNPJ/CPF, and ties the listing boxes to the date
 * list and the supplier filter. On printing, validation has to pass first; monta_apos_datas then
 * adds its conditions and records a line position that monta_membro needs later, and consulta and
 * escolhe_relatorio read the same grouping boxes. One table of cheque situations drives the boxes,
 * the status condition, the title and the extra date kind.
 */
#include "app/registro_telas.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/udestino.h"
#include "platform/ui/abort.h"
#include "reports/finance/relatorio_cheques.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <array>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace zx::relatorios_financeiros {
namespace cheque_recebido {

using report::Align;

// Serves both as the registered screen title and as the start of the report title, to which the
// suffix of the chosen situation is added.
const QString kTitulo = QStringLiteral("Relatório dos Cheques Recebidos");
const QString kCnpjInvalido = QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique...");

// A place in the cheque's life as " Listar " offers it: its box, the status it keeps, the title,
// and the date of the event that put the cheque there (a third kind of the date list).
struct Situacao {
    // Object name of the check box. The declaration creates the box with it, and liga_listagem and
    // situacao look it up again, so it is plain ASCII read through QLatin1String, while the
    // accented texts go through fromUtf8.
    const char* caixa;
    const char* legenda;
    // Compared for equality with CH.STATUS, so it has to match the stored text letter for letter,
    // accents included.
    const char* status;  // none: every status
    const char* titulo;
    // Null for a situation with no event date of its own; oferece_data then offers no third kind.
    // When it is set, coluna and rotulo must be set too, because monta_apos_datas uses them
    // without a check.
    const char* tipo_data = nullptr;
    const char* coluna = nullptr;
    const char* rotulo = nullptr;
};
// Order matters twice: situacao returns the first ticked entry, and kRepassados points at an entry
// by its index.
const Situacao kSituacoes[] = {
    {"cblistar_pendentes", "Somente Cheques Pendentes", "Pendente", " (Pendentes)"},
    {"cblistar_repassados", "Somente Cheques Repassados", "Repassado",
     " (Repassados ao Fornecedor)", "Data Repasse", "CH.DATA_CHEQUE_REPASSADO", "Data Repasse"},
    {"cblistar_depositados_pendente", "Somente Cheques Depositados (Pendente)", "Depósito Pendente",
     " (Depósito Pendente)", "Data Depósito", "CH.DATA_CHEQUE_DEPOSITADO", "Data Depósito"},
    {"cblistar_depositados_liberado", "Somente Cheques Depositados (Liberado)", "Depósito Liberado",
     " (Depósito Liberado)", "Data Liberação", "CH.DATA_DEPOSITO_LIBERADO", "Dep. Liberado"},
    {"cblistar_sem_fundo", "Somente Cheques s/ Fundo", "Cheque s/ Fundo", " (Cheques s/ Fundo)"},
    {"cblistar_devolvidos", "Somente Cheques Devolvidos ao Cliente", "Devolvido",
     " (Cheques Devolvidos ao Cliente)", "Data Devolução", "CH.DATA_CHEQUE_DEVOLVIDO",
     "Data Devolução"},
    {"cblistar_todos", "Todos os Cheques", nullptr, " (Todos)"},
};
// Index 1 must stay the "Repassado" entry: liga_listagem compares addresses with this reference to
// decide when the supplier filter shows. An entry inserted above it would move the supplier filter
// to another box.
const Situacao& kRepassados = kSituacoes[1];

// Typed in upper case, as the names on the cheques are kept.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Works by rewriting the text in place: "Silva" typed or pasted becomes "SILVA". It returns
    // Acceptable whatever the text, so it refuses no input, and an empty name has to be caught in
    // valida_membro.
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Describes the window to the base class, which needs it before the members of the derived class
// exist; that is why this is a free function. Names given here are looked up later with findChild
// and marcada, so a renamed control must be changed in both places.
forms::DeclaracaoRelatorio declaracao() {
    // The third date kind is the listing box's event date: its column and label are the window's.
    forms::DeclaracaoRelatorio d =
        declaracao_cheques(QStringLiteral("frmrel_cheque_recebido"), kTitulo, {{}, {}, {}});
    d.titulo_relatorio = kTitulo + QStringLiteral(" (Todos)");

    // The customer by code; the window's own "Cliente" box ticks it while "Cadastro" is chosen.
    forms::FiltroCodigo cliente = bancario::filtro_conta_receber(QStringLiteral("cliente"));
    // The column carries the CH alias of the query in consulta; the alias and the FROM clause have
    // to change together.
    cliente.coluna = QStringLiteral("CH.CLIENTE");
    // This box is the one monta_cliente hides. It still stands for the filter by code, so
    // modo_cliente ticks and unticks it on the user's behalf.
    cliente.nome_caixa = QStringLiteral("cbcliente_cadastro");

    forms::FiltroCodigo banco;
    banco.chave = QStringLiteral("banco");
    banco.legenda = banco.rotulo = banco.assunto = QStringLiteral("Banco");
    banco.tabela = "CAD_BANCO";
    banco.campo_nome = "NOME";
    banco.por_empresa = false;  // banks serve every company
    banco.coluna = QStringLiteral("CH.BANCO");
    banco.tela_cadastro = QStringLiteral("frmcad_banco");
    banco.tela_consulta = QStringLiteral("frmcons_banco");

    d.codigos = {cliente, banco, filtro_conta_cheques(QStringLiteral("Conta")),
                 filtro_fornecedor_cheques()};
    // The customer's name, the holder and the CNPJ / CPF are checked after the customer's code,
    // before the bank.
    d.ordem_validacao = {d.datas.front().chave, cliente.chave, forms::kValidaMembro};

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    for (const Situacao& s : kSituacoes) {
        listar.opcoes.push_back(
            {QLatin1String(s.caixa), QString::fromUtf8(s.legenda), s.status == nullptr});
    }
    listar.opcoes.push_back({QStringLiteral("cblistar_referencia"),
                             QStringLiteral("Imprimir a Referência dos Cheques")});
    listar.opcoes.push_back({QStringLiteral("cblistar_titular"),
                             QStringLiteral("Imprimir o Títular dos Cheques"), true});
    // consulta and escolhe_relatorio both ask for the cbagrupar names. Neither tests
    // cbagrupar_nenhum: no grouping is simply the branch left when the other three are not ticked.
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente")},
                  {QStringLiteral("cbagrupar_conta"), QStringLiteral("Conta")},
                  {QStringLiteral("cbagrupar_fornecedor"), QStringLiteral("Fornecedor")}}},
                forms::ordem_numerica_alfabetica()};
    return d;
}

// The rows of the filter grid below `linha` go down by `n`, to make room.
void abre_linhas(QGridLayout* grade, int linha, int n) {
    // Items are taken out first and put back in a second pass, so a moved item is not met again
    // and moved twice. Each entry holds the item, its row, column, row span and column span.
    std::vector<std::tuple<QLayoutItem*, int, int, int, int>> abaixo;
    // Goes from the last index to the first because takeAt shifts the items after the one removed;
    // counting upwards would skip some.
    for (int i = grade->count() - 1; i >= 0; --i) {
        int l = 0;
        int c = 0;
        int altura = 0;
        int largura = 0;
        grade->getItemPosition(i, &l, &c, &altura, &largura);
        // Only the starting row counts: an item that begins at or above linha stays, even if it
        // spans further down. With linha 3 and n 2, an item in row 4 goes to row 6 and rows 4 and
        // 5 become free.
        if (l > linha) {
            abaixo.emplace_back(grade->takeAt(i), l, c, altura, largura);
        }
    }
    // takeAt handed the items over to this function, and addItem gives them back to the grid; an
    // item left out here would belong to no layout.
    for (auto& [item, l, c, altura, largura] : abaixo) {
        grade->addItem(item, l + n, c, altura, largura);
    }
}

// The three texts of the filter band with `novas` put in as their lines from `posicao` on.
void insere_linhas_filtro(int posicao, const std::vector<std::array<QString, 3>>& novas) {
    // Lines end in a carriage return, character 13. The three texts run in parallel, line by line,
    // so a filter must add one line to each of them or the later labels would stand beside the
    // wrong values.
    const QChar fim(13);
    QString* textos[] = {&rotulos_filtro_relatorio, &complemento_filtro_relatorio,
                         &valores_filtro_relatorio};
    for (int t = 0; t < 3; ++t) {
        // The empty last piece keeps the final return when the pieces are joined. A text of lines
        // A and B splits into "A", "B" and ""; X put in at 1 gives A, X, B, each still ended by a
        // return. An empty text splits into one empty piece, so position 0 works there as well.
        QStringList linhas = textos[t]->split(fim);  // the last, after the final return, is empty
        int em = posicao;
        for (const auto& nova : novas) {
            linhas.insert(em++, nova[static_cast<std::size_t>(t)]);
        }
        *textos[t] = linhas.join(fim);
    }
}

// The customers' cheques by their place in the cheque's life, by dates, customer (by code or by
// a part of the name on the cheque), holder, CNPJ/CPF, bank, account and, for the cheques passed
// on, the supplier; listed alone or grouped by customer, account or supplier.
class Tfrmrel_cheque_recebido : public forms::JanelaRelatorio {
public:
    // The base class has built the controls by the time this body runs, so findChild can reach
    // them. The order of the calls counts: monta_cliente sets the grid, the row and the customer
    // box that monta_titular_cnpj builds on, and liga_listagem comes last because its handlers use
    // the date list and the supplier box.
    explicit Tfrmrel_cheque_recebido(QWidget* pai)
        : forms::JanelaRelatorio(cheque_recebido::declaracao(), pai) {
        cbfiltrar_data_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
        cbfiltro_ = findChild<QComboBox*>(QStringLiteral("cbfiltro"));
        // The third kind was declared empty and merely holds the place; oferece_data adds a real
        // one when a listing box with an event date is ticked.
        cbfiltro_->removeItem(2);
        cbfornecedor_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_fornecedor"));
        monta_cliente();
        monta_titular_cnpj();
        liga_listagem();
    }

protected:
    // Resets what the class added itself. Changing a box with setChecked does not emit clicked, so
    // the handlers that show and hide the fields do not run, and this method has to call
    // modo_cliente and hide the fields on its own.
    void limpa_membro() override {
        cbfiltrar_cliente_->setChecked(false);
        cbfiltro_cliente_->setCurrentIndex(0);
        modo_cliente();
        for (auto [caixa, campo] :
             {std::pair{cbfiltrar_titular_, edttitular_}, std::pair{cbfiltrar_cnpj_, edtcnpj_}}) {
            caixa->setChecked(false);
            campo->clear();
            campo->hide();
        }
        // Two kinds and none chosen; the listing box "Limpar" ticked offered no third.
        while (cbfiltro_->count() > 2) {
            cbfiltro_->removeItem(2);
        }
        // Must go together with the removal of the third item, since terceira_ describes that
        // item.
        terceira_ = nullptr;
        // With no kind chosen, monta_apos_datas skips its event date branch and consulta sorts by
        // due date.
        cbfiltro_->setCurrentIndex(-1);
    }

    // Stops at the first problem: falha shows the message, puts the focus on the field and throws
    // Abort, so the checks below it do not run. Only ticked filters are checked, and blanks alone
    // count as empty.
    void valida_membro() override {
        const auto falha = [](const QString& texto, QLineEdit* campo) {
            mostra_mensagem(texto);
            campo->setFocus();
            throw Abort();
        };
        if (por_nome() && edtnome_cliente_->text().trimmed().isEmpty()) {
            falha(
                QStringLiteral("Nome do Cliente não Informado. Preencha o Campo para Continuar..."),
                edtnome_cliente_);
        }
        if (cbfiltrar_titular_->isChecked() && edttitular_->text().trimmed().isEmpty()) {
            falha(
                QStringLiteral(
                    "Nome do Títular do Cheque não Informado. Preencha o Campo para Continuar..."),
                edttitular_);
        }
        if (cbfiltrar_cnpj_->isChecked()) {
            if (edtcnpj_->text().trimmed().isEmpty()) {
                falha(
                    QStringLiteral(
                        "CNPJ / CPF do Cliente não Informado. Preencha o Campo para Continuar..."),
                    edtcnpj_);
            }
            // The number is compared as it is stored, formatted; "Filtrar" may come straight from
            // the field.
            if (!formata_cnpj()) {
                throw Abort();
            }
        }
    }

    // The fragments begin with AND, and the query in consulta has no WHERE of its own, so filtro
    // must already hold a WHERE condition when it gets here.
    void monta_apos_datas(QString& filtro) override {
        const cheque_recebido::Situacao* s = situacao();
        titulo_relatorio = cheque_recebido::kTitulo + QString::fromUtf8(s ? s->titulo : " (Todos)");
        if (s && s->status) {
            filtro += QStringLiteral("  AND CH.STATUS = :STATUS");
            defineParametro("STATUS", QString::fromUtf8(s->status));
        }
        const QChar fim(13);
        if (cbfiltrar_data_->isChecked() && cbfiltro_->currentIndex() == 2) {
            // The event's date filters only while the box that offered it is ticked.
            if (terceira_ && marcada(QLatin1String(terceira_->caixa))) {
                filtro += QStringLiteral("  AND ") + QLatin1String(terceira_->coluna) +
                          QStringLiteral(" BETWEEN :DATA_INICIAL AND :DATA_FINAL");
                // Assigned rather than appended: it replaces the label text as it stands, because
                // the declaration left the label of the third kind empty. The complement and the
                // value of the date line are kept.
                rotulos_filtro_relatorio =
                    QString::fromUtf8(terceira_->rotulo) + QStringLiteral(" ==>") + fim;
            } else {
                // Reached when the box was unticked afterwards: that leaves the third kind in the
                // list, still selected. No date condition is added then, so the three texts are
                // emptied together and the report shows no date filter.
                rotulos_filtro_relatorio.clear();
                complemento_filtro_relatorio.clear();
                valores_filtro_relatorio.clear();
            }
        }
        if (por_nome()) {
            filtro += QStringLiteral("  AND CH.NOME_CLIENTE LIKE :NOME_CLIENTE ESCAPE '\\'");
            // The search text is trimmed, while the line printed further down shows it as typed.
            // The ESCAPE character in the condition has to agree with the one padrao_like_contendo
            // puts into the pattern.
            defineParametro("NOME_CLIENTE",
                            padrao_like_contendo(edtnome_cliente_->text().trimmed()));
            rotulos_filtro_relatorio += QStringLiteral("Cliente ==>") + fim;
            complemento_filtro_relatorio += QStringLiteral(" ") + fim;
            valores_filtro_relatorio += QStringLiteral(" - ") + edtnome_cliente_->text() + fim;
        }
        // The holder's and the number's lines come after the customer's, which the frame adds
        // next when the customer is chosen by code.
        linha_titular_ = static_cast<int>(rotulos_filtro_relatorio.count(fim)) +
                         (cbcadastro_->isChecked() ? 1 : 0);
    }

    // Needs linha_titular_ from monta_apos_datas of the same run. The new lines are gathered first
    // and inserted in one go, holder before number; with neither box ticked the texts come out
    // unchanged.
    void monta_membro(QString& filtro) override {
        std::vector<std::array<QString, 3>> linhas;
        if (cbfiltrar_titular_->isChecked()) {
            filtro += QStringLiteral("  AND CH.TITULAR LIKE :TITULAR ESCAPE '\\'");
            defineParametro("TITULAR", padrao_like_contendo(edttitular_->text().trimmed()));
            linhas.push_back({QStringLiteral("Titular ==>"), QStringLiteral(" "),
                              QStringLiteral(" - ") + edttitular_->text()});
        }
        if (cbfiltrar_cnpj_->isChecked()) {
            filtro += QStringLiteral("  AND CH.CNPJ_CPF_CLIENTE = :CNPJ_CPF_CLIENTE");
            // An exact comparison, which relies on valida_membro having left the field in its
            // formatted form.
            defineParametro("CNPJ_CPF_CLIENTE", edtcnpj_->text());
            linhas.push_back({QStringLiteral("CNPJ / CPF ==>"), QStringLiteral(" "),
                              QStringLiteral(" - ") + edtcnpj_->text()});
        }
        cheque_recebido::insere_linhas_filtro(linha_titular_, linhas);
    }

    // Outer joins keep cheques that have no bank, account or supplier. Accounts are matched by
    // company as well as by code, unlike banks and suppliers.
    std::string consulta(const std::string& filtro) const override {
        std::string sql =
            R"sql(SELECT CH.CLIENTE CH_CLIENTE, CH.NOME_CLIENTE CH_NOME_CLIENTE, CH.NUMERO CH_NUMERO,
       CH.BANCO CH_BANCO, BA.NOME BA_NOME, CH.AGENCIA CH_AGENCIA, CH.NUMERO_CONTA CH_NUMERO_CONTA,
       CH.NUMERO_CHEQUE CH_NUMERO_CHEQUE, CH.EMISSAO CH_EMISSAO, CH.VENCIMENTO CH_VENCIMENTO, CH.VALOR CH_VALOR,
       CH.REFERENCIA CH_REFERENCIA, CH.TITULAR CH_TITULAR, CH.STATUS CH_STATUS, CH.CONTA CH_CONTA,
       CC.DESCRICAO CC_DESCRICAO, CH.FORNECEDOR CH_FORNECEDOR, FO.NOME FO_NOME
  FROM MOV_CHEQUE_RECEBIDO CH
  LEFT OUTER JOIN CAD_BANCO BA ON(BA.CADASTRO = CH.BANCO)
  LEFT OUTER JOIN CAD_CONTA CC ON(CC.EMPRESA = CH.EMPRESA AND CC.CADASTRO = CH.CONTA)
  LEFT OUTER JOIN CAD_PESSOA FO ON(FO.CADASTRO = CH.FORNECEDOR)
)sql";
        // Each row is one cheque: the grouping only orders them, its key first.
        const std::string data = cbfiltro_->currentIndex() == 0 ? "CH.EMISSAO" : "CH.VENCIMENTO";
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        // Code and name both lead, in the order the user chose, so the rows of one group stay
        // together. Grouped by account in numeric order with due dates, the result is CH.CONTA,
        // CC.DESCRICAO, CH.VENCIMENTO, and CH.NUMERO is added at the end to settle ties.
        const auto chaves = [&](const char* codigo, const char* nome) {
            return numerica ? std::string(codigo) + ", " + nome + ", " + data
                            : std::string(nome) + ", " + codigo + ", " + data;
        };
        std::string ordem;
        if (marcada(QStringLiteral("cbagrupar_cliente"))) {
            ordem = chaves("CH.CLIENTE", "CH.NOME_CLIENTE");
        } else if (marcada(QStringLiteral("cbagrupar_conta"))) {
            ordem = chaves("CH.CONTA", "CC.DESCRICAO");
        } else if (marcada(QStringLiteral("cbagrupar_fornecedor"))) {
            ordem = chaves("CH.FORNECEDOR", "FO.NOME");
        } else {
            // Without grouping, numeric order puts the date first and the customer after it;
            // alphabetical order starts with the customer's name.
            ordem = numerica ? data + ", CH.CLIENTE, CH.NOME_CLIENTE"
                             : chaves("CH.CLIENTE", "CH.NOME_CLIENTE");
        }
        return sql + filtro + "\n ORDER BY " + ordem + ", CH.NUMERO";
    }

    // The tests on the grouping boxes follow the same order as in consulta. They have to agree,
    // because a group on a column the rows are not sorted by would break into pieces.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const QString valor = QStringLiteral(",0.00");
        const bool titular = marcada(QStringLiteral("cblistar_titular"));
        // Holder and reference share one column, whose width depends on the layout. The two boxes
        // exclude each other, and with neither ticked the reference is printed.
        const auto pessoa = [titular](double largura) {
            return titular ? forms::ColunaRelatorio{QStringLiteral("Nome do Títular"), "CH_TITULAR",
                                                    largura}
                           : forms::ColunaRelatorio{QStringLiteral("Referência"), "CH_REFERENCIA",
                                                    largura};
        };
        const forms::ColunaRelatorio numero{QStringLiteral("Número"), "CH_NUMERO", 48,
                                            Align::Right};
        const forms::ColunaRelatorio banco{QStringLiteral("Banco"), "CH_BANCO", 38, Align::Right};
        const forms::ColunaRelatorio cheque{QStringLiteral("Nº Cheque"), "CH_NUMERO_CHEQUE", 58,
                                            Align::Right};
        const forms::ColunaRelatorio emissao{QStringLiteral("Emissão"), "CH_EMISSAO", 58};
        const forms::ColunaRelatorio vencimento{QStringLiteral("Vencto"), "CH_VENCIMENTO", 58};
        const forms::ColunaRelatorio situacao{QStringLiteral("Status"), "CH_STATUS", 92};
        const forms::ColunaRelatorio cliente{QStringLiteral("Cliente"), "CH_CLIENTE", 44,
                                             Align::Right};
        const forms::ColunaRelatorio soma{
            QStringLiteral("Valor"), "CH_VALOR", 78, Align::Right, valor, true};

        std::vector<forms::ColunaRelatorio> colunas;
        std::optional<forms::GrupoRelatorio> grupo;
        if (marcada(QStringLiteral("cbagrupar_cliente"))) {
            // Customer code and name are missing from the columns because the group carries them.
            // The widths add up to 718, against 742 for the account and supplier layout and 1026
            // for the ungrouped one, so a wider column has to be weighed against the page
            // direction.
            colunas = {numero,      banco,    {QStringLiteral("Nome do Banco"), "BA_NOME", 118},
                       cheque,      emissao,  vencimento,
                       pessoa(170), situacao, soma};
            grupo = grupo_cheques(QStringLiteral("cliente"), "CH_CLIENTE", "CH_NOME_CLIENTE");
        } else if (marcada(QStringLiteral("cbagrupar_conta")) ||
                   marcada(QStringLiteral("cbagrupar_fornecedor"))) {
            colunas = {numero,
                       banco,
                       cheque,
                       emissao,
                       vencimento,
                       cliente,
                       {QStringLiteral("Nome do Cliente"), "CH_NOME_CLIENTE", 150},
                       pessoa(118),
                       situacao,
                       soma};
            grupo = marcada(QStringLiteral("cbagrupar_conta"))
                        ? grupo_cheques(QStringLiteral("conta"), "CH_CONTA", "CC_DESCRICAO")
                        : grupo_cheques(QStringLiteral("fornecedor"), "CH_FORNECEDOR", "FO_NOME");
        } else {
            colunas = {numero,
                       banco,
                       {QStringLiteral("Nome do Banco"), "BA_NOME", 110},
                       {QStringLiteral("Agência"), "CH_AGENCIA", 52},
                       {QStringLiteral("Nº Conta"), "CH_NUMERO_CONTA", 70},
                       cheque,
                       emissao,
                       vencimento,
                       cliente,
                       {QStringLiteral("Nome do Cliente"), "CH_NOME_CLIENTE", 180},
                       pessoa(140),
                       situacao,
                       soma};
        }
        // Landscape only for the list with no grouping.
        auto r = forms::pagina_padrao(colunas, !grupo, papel, declaracao().contagem);
        if (grupo) {
            forms::agrupa_pagina(*r, colunas, *grupo);
        }
        return r;
    }

    // The window already sees every event of the application (its key preview): the field's
    // come through here with no filter of their own.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // edtcnpj_ is null until monta_titular_cnpj has run, so events that arrive earlier fall
        // through to the base class.
        if (alvo == edtcnpj_) {
            if (evento->type() == QEvent::KeyPress &&
                recusa_tecla_numerica(static_cast<QKeyEvent*>(evento))) {
                // Returning true swallows the key, so the field does not receive it. A focus
                // change, by contrast, is still passed on below.
                return true;
            }
            // Another window coming up over this one is no leaving of the field.
            if (evento->type() == QEvent::FocusOut &&
                static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
                static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
                formata_cnpj(true);
            }
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

private:
    // The customer's row: the window's own "Cliente" box and the list "Cadastro" / "Nome" in
    // front of the frame's code row, whose box stays hidden and follows the two.
    void monta_cliente() {
        cbcadastro_ = findChild<QCheckBox*>(QStringLiteral("cbcliente_cadastro"));
        edtcliente_ = findChild<QLineEdit*>(QStringLiteral("edtcliente"));
        edtnome_cliente_ = findChild<QLineEdit*>(QStringLiteral("edtnome_cliente"));
        edtnome_cliente_->setValidator(new cheque_recebido::Maiusculas(edtnome_cliente_));
        QWidget* grupo = cbcadastro_->parentWidget();
        grade_ = qobject_cast<QGridLayout*>(grupo->layout());
        int coluna = 0;
        int altura = 0;
        int largura = 0;
        // The position has to be read before the box leaves the grid, since indexOf would no
        // longer find it. The row number is kept for placing the holder and CNPJ/CPF rows.
        grade_->getItemPosition(grade_->indexOf(cbcadastro_), &linha_cliente_, &coluna, &altura,
                                &largura);
        grade_->removeWidget(cbcadastro_);
        cbcadastro_->hide();
        cbfiltrar_cliente_ = new QCheckBox(QStringLiteral("Cliente"), grupo);
        cbfiltrar_cliente_->setObjectName(QStringLiteral("cbfiltrar_cliente"));
        grade_->addWidget(cbfiltrar_cliente_, linha_cliente_, 0);
        cbfiltro_cliente_ = new QComboBox(grupo);
        cbfiltro_cliente_->setObjectName(QStringLiteral("cbfiltro_cliente"));
        cbfiltro_cliente_->addItems({QStringLiteral("Cadastro"), QStringLiteral("Nome")});
        cbfiltro_cliente_->hide();
        if (auto* linha =
                qobject_cast<QBoxLayout*>(grade_->itemAtPosition(linha_cliente_, 1)->layout())) {
            linha->insertWidget(0, cbfiltro_cliente_);
        }
        // Uses clicked, which only a user action emits, so a reset by limpa_membro does not move
        // the focus. modo_cliente comes before setFocus because the list must be visible to take
        // the focus.
        connect(cbfiltrar_cliente_, &QCheckBox::clicked, this, [this](bool marcado) {
            if (marcado) {
                cbfiltro_cliente_->setCurrentIndex(0);
            }
            modo_cliente();
            if (marcado) {
                cbfiltro_cliente_->setFocus();
            }
        });
        // Connected after addItems, because filling an empty list selects its first item and would
        // already call the handler.
        connect(cbfiltro_cliente_, &QComboBox::currentIndexChanged, this, [this] {
            modo_cliente();
            if (por_nome()) {
                edtnome_cliente_->setFocus();
            }
        });
        // setTabOrder links two widgets at a time, so the calls form a chain and must stay in this
        // order; monta_titular_cnpj continues it from edtnome_cliente_.
        setTabOrder(findChild<QWidget*>(QStringLiteral("edtdata_final")), cbfiltrar_cliente_);
        setTabOrder(cbfiltrar_cliente_, cbfiltro_cliente_);
        setTabOrder(cbfiltro_cliente_, edtcliente_);
        setTabOrder(edtcliente_, edtnome_cliente_);
    }

    // "Cadastro": the code, its button and the name it found; "Nome": the name alone, typed.
    void modo_cliente() {
        const bool ligado = cbfiltrar_cliente_->isChecked();
        const bool nome = ligado && cbfiltro_cliente_->currentIndex() == 1;
        cbfiltro_cliente_->setVisible(ligado);
        cbcadastro_->setChecked(ligado && !nome);
        marcaFiltro(cbcadastro_);
        // Set after marcaFiltro so that this method has the last word: in "Nome" mode cbcadastro_
        // is unticked, yet the name field must remain visible and open for typing.
        edtnome_cliente_->setVisible(ligado);
        edtnome_cliente_->setReadOnly(!nome);
        edtnome_cliente_->setEnabled(nome);
        // With a code present the name is left alone, because it belongs to that code.
        if (!nome && edtcliente_->text().isEmpty()) {
            edtnome_cliente_->clear();  // a name typed is no customer's
        }
    }

    bool por_nome() const {
        // The box must be tested too, as the list keeps its index when the box is unticked.
        return cbfiltrar_cliente_->isChecked() && cbfiltro_cliente_->currentIndex() == 1;
    }

    // The holder's and the CNPJ/CPF rows, right under the customer's.
    void monta_titular_cnpj() {
        QWidget* grupo = cbfiltrar_cliente_->parentWidget();
        // With the customer in row 3, whatever began in row 4 moves to row 6, and the holder takes
        // row 4 and the number row 5.
        cheque_recebido::abre_linhas(grade_, linha_cliente_, 2);
        const auto linha = [&](int n, const QString& caixa, const QString& legenda,
                               const QString& campo,
                               int largura) -> std::pair<QCheckBox*, QLineEdit*> {
            auto* cb = new QCheckBox(legenda, grupo);
            cb->setObjectName(caixa);
            auto* edt = new QLineEdit(grupo);
            edt->setObjectName(campo);
            edt->setFixedWidth(largura);
            edt->hide();
            auto* l = new QHBoxLayout;
            l->addWidget(edt);
            l->addStretch();
            grade_->addWidget(cb, linha_cliente_ + n, 0);
            grade_->addLayout(l, linha_cliente_ + n, 1);
            // Unticking hides the field but keeps its text. That text has no effect, since
            // validation and the query look at the box and not at the field.
            connect(cb, &QCheckBox::clicked, edt, [edt](bool marcado) {
                edt->setVisible(marcado);
                if (marcado) {
                    edt->setFocus();
                }
            });
            return {cb, edt};
        };
        std::tie(cbfiltrar_titular_, edttitular_) =
            linha(1, QStringLiteral("cbfiltrar_titular"), QStringLiteral("Títular do Cheque"),
                  QStringLiteral("edttitular"), 320);
        edttitular_->setValidator(new cheque_recebido::Maiusculas(edttitular_));
        std::tie(cbfiltrar_cnpj_, edtcnpj_) = linha(2, QStringLiteral("cbfiltrar_cnpj_cpf_cliente"),
                                                    QStringLiteral("CNPJ / CPF do Cliente"),
                                                    QStringLiteral("edtcnpj_cpf_cliente"), 140);
        // A formatted CNPJ has 14 digits, two dots, a slash and a hyphen: 18 characters. A
        // formatted CPF is shorter, with 14.
        edtcnpj_->setMaxLength(18);
        setTabOrder(edtnome_cliente_, cbfiltrar_titular_);
        setTabOrder(cbfiltrar_titular_, edttitular_);
        setTabOrder(edttitular_, cbfiltrar_cnpj_);
        setTabOrder(cbfiltrar_cnpj_, edtcnpj_);
        setTabOrder(edtcnpj_, findChild<QWidget*>(QStringLiteral("cbfiltrar_banco")));
    }

    // A number typed is checked and shown formatted; a wrong one is said and keeps the field.
    // Leaving the field, the focus comes back once the move under way is over (`ao_sair`).
    bool formata_cnpj(bool ao_sair = false) {
        const QString texto = edtcnpj_->text();
        if (texto.trimmed().isEmpty()) {
            return true;
        }
        if (!valida_formata_cpf_cnpj(texto)) {
            caixa_mensagem(cheque_recebido::kCnpjInvalido);
            const auto volta = [campo = QPointer<QLineEdit>(edtcnpj_)] {
                if (campo) {
                    campo->setFocus();
                    campo->selectAll();
                }
            };
            if (ao_sair) {
                // During FocusOut another widget is about to receive the focus and would take it
                // back at once. A zero timer waits for the event loop, when that move is finished;
                // the QPointer is null if the field has been destroyed by then.
                QTimer::singleShot(0, edtcnpj_, volta);
            } else {
                volta();
            }
            return false;
        }
        // texto_retorno is neither a member nor a local, so it is read right after the successful
        // check, before other code can change it.
        edtcnpj_->setText(texto_retorno);
        return true;
    }

    // Each listing box offers its event's date and shows the supplier only for the cheques
    // passed on.
    void liga_listagem() {
        std::vector<QCheckBox*> situacoes;
        for (const cheque_recebido::Situacao& s : cheque_recebido::kSituacoes) {
            auto* cb = findChild<QCheckBox*>(QLatin1String(s.caixa));
            situacoes.push_back(cb);
            // Points into the constant table, not at a loop copy, so the handler can keep it and
            // compare it with kRepassados.
            const cheque_recebido::Situacao* ps = &s;
            // Uses toggled, so changes made by code count too, such as a box unticked because
            // another was chosen.
            connect(cb, &QCheckBox::toggled, this, [this, ps](bool marcada) {
                if (marcada) {
                    oferece_data(ps);
                }
                // Ticking another box hides the supplier, and so does unticking "Repassados";
                // unticking any other box changes nothing. Going from "Repassados" to "Pendentes"
                // therefore hides it whichever signal comes first.
                if (ps == &cheque_recebido::kRepassados || marcada) {
                    mostra_fornecedor(marcada && ps == &cheque_recebido::kRepassados);
                }
            });
        }
        caixas_exclusivas(situacoes);
        caixas_exclusivas({findChild<QCheckBox*>(QStringLiteral("cblistar_referencia")),
                           findChild<QCheckBox*>(QStringLiteral("cblistar_titular"))});
    }

    // Swaps the third date kind. From "Repassados" to "Pendentes" the item "Data Repasse" goes and
    // the list is left with two; from "Repassados" to "Devolvidos" it is replaced by "Data
    // Devolução".
    void oferece_data(const cheque_recebido::Situacao* s) {
        while (cbfiltro_->count() > 2) {
            cbfiltro_->removeItem(2);
        }
        terceira_ = s->tipo_data ? s : nullptr;
        if (terceira_) {
            cbfiltro_->addItem(QString::fromUtf8(terceira_->tipo_data));
        }
        // The event date is offered but not chosen: the selection goes back to the second kind,
        // which is present for every situation.
        cbfiltro_->setCurrentIndex(1);
    }

    void mostra_fornecedor(bool mostra) {
        cbfornecedor_->setVisible(mostra);
        // A hidden box left ticked would go on filtering by a supplier the user can no longer see.
        if (!mostra) {
            cbfornecedor_->setChecked(false);
            marcaFiltro(cbfornecedor_);
        }
    }

    const cheque_recebido::Situacao* situacao() const {
        for (const cheque_recebido::Situacao& s : cheque_recebido::kSituacoes) {
            if (marcada(QLatin1String(s.caixa))) {
                return &s;
            }
        }
        return nullptr;
    }

    QCheckBox* cbfiltrar_data_ = nullptr;
    QComboBox* cbfiltro_ = nullptr;
    QCheckBox* cbfornecedor_ = nullptr;
    QGridLayout* grade_ = nullptr;
    int linha_cliente_ = 0;
    QCheckBox* cbcadastro_ = nullptr;
    QCheckBox* cbfiltrar_cliente_ = nullptr;
    QComboBox* cbfiltro_cliente_ = nullptr;
    QLineEdit* edtcliente_ = nullptr;
    QLineEdit* edtnome_cliente_ = nullptr;
    QCheckBox* cbfiltrar_titular_ = nullptr;
    QLineEdit* edttitular_ = nullptr;
    QCheckBox* cbfiltrar_cnpj_ = nullptr;
    QLineEdit* edtcnpj_ = nullptr;
    // The listing box whose event date the list offers as its third kind.
    const cheque_recebido::Situacao* terceira_ = nullptr;
    // Index of the filter line where the holder and the number go in; written by monta_apos_datas
    // and read by monta_membro.
    int linha_titular_ = 0;
};

}  // namespace cheque_recebido

// Registers a factory under the same name the declaration uses; a window is built only when the
// factory is called, with pai as its parent.
void registra_cheque_recebido() {
    registerScreen(QStringLiteral("frmrel_cheque_recebido"), cheque_recebido::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<cheque_recebido::Tfrmrel_cheque_recebido>(pai);
                   });
}

}  // namespace zx::relatorios_financeiros
