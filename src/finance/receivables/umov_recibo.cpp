/*
 * Runs the receipt entry window and holds the helpers that total a person's payments of one day
 * and store a receipt for them. Typed codes go through field handlers that query the person or
 * collection instruction and fill the joined display columns; a save passes through valida and,
 * once stored, aposGravar prints it. Windows talk through globals such as numero_documento,
 * numero_recibo, texto_retorno and codigo_retorno, so these are set before abreTela and read after
 * it returns. The receipt queries here are bound to the company in empresa_atual.
 */
#include "finance/receivables/umov_recibo.h"

#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/ucons_recibo.h"
#include "finance/receivables/umov_recibo_opcao_impressao.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/abort.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>

namespace zx::receber {
namespace {

const QString kTelaRecibo = QStringLiteral("frmmov_recibo");
const QString kTituloRecibo = QStringLiteral("Emissão de Recibo");

// The LEFT JOINs keep a receipt visible when its person, city or instruction is missing. The
// aliases NOME_PESSOA, ENDERECO_PESSOA, CIDADE_PESSOA, CNPJ_CPF_PESSOA and
// DESCRICAO_INSTRUCAO_COBRANCA are the columns the typed-code handlers fill, so renaming one here
// means renaming it there. Instructions are matched by company and code, persons by code alone.
const char* const kSqlRecibo = R"sql(SELECT R.EMPRESA, R.NUMERO, R.PESSOA, R.EMISSAO, R.VALOR, R.REFERENCIA,
       R.OBSERVACAO, R.TIPO, R.INSTRUCAO_COBRANCA,
       CAST(P.NOME AS VARCHAR(80)) AS NOME_PESSOA, CAST(P.ENDERECO AS VARCHAR(50)) AS ENDERECO_PESSOA,
       CAST(CI.NOME AS VARCHAR(50)) AS CIDADE_PESSOA, CAST(P.CNPJ_CPF AS VARCHAR(18)) AS CNPJ_CPF_PESSOA,
       CAST(I.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_INSTRUCAO_COBRANCA
  FROM MOV_RECIBO R
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.PESSOA
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
  LEFT JOIN CAD_INSTRUCAO_COBRANCA I ON I.EMPRESA = R.EMPRESA AND I.CADASTRO = R.INSTRUCAO_COBRANCA
 WHERE R.EMPRESA = :EMPRESA AND R.NUMERO = :NUMERO)sql";

// The leading zero lets an empty box parse: "" becomes "0" and gives 0, " 12 " becomes "012" and
// gives 12. Text that is no number, such as "1a" or "-5" (read as "0-5"), fails in toInt and also
// gives 0, which the callers take as no code.
int codigo_digitado(const QString& texto) { return (QStringLiteral("0") + texto.trimmed()).toInt(); }

}  // namespace

// Static because its result is an argument of the base constructor, when no member of this window
// exists yet.
forms::DeclaracaoJanelaMovimento Tfrmmov_recibo::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaRecibo;
    d.registro.tabela = "MOV_RECIBO";
    d.registro.sql_cabecalho = kSqlRecibo;
    d.registro.numero_gerador = true;
    d.titulo = kTituloRecibo;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    d.cabecalho = {
        ui::edit("edtpessoa", QStringLiteral("Pessoa"), "PESSOA", 70).obrigatorio(),
        ui::edit("edtnome_pessoa", QStringLiteral("Razão Social / Nome da Pessoa"), "NOME_PESSOA", 300),
        ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100).comFormato(valor).obrigatorio(),
        ui::edit("edtreferencia", QStringLiteral("Referência"), "REFERENCIA", 400).maiusculas().obrigatorio(),
        ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 400).maiusculas(),
        ui::edit("edtinstrucao_cobranca", QStringLiteral("Inst. Cobrança"), "INSTRUCAO_COBRANCA", 70).obrigatorio(),
        ui::edit("edtdescricao_instrucao_cobranca", QStringLiteral("Descrição da Instrução de Cobrança"),
                 "DESCRICAO_INSTRUCAO_COBRANCA", 300),
        ui::combo("rgtipo", QStringLiteral(" Tipo "), "TIPO", 120,
                  {QStringLiteral("Receita"), QStringLiteral("Despesa")}),
    };
    d.item = QStringLiteral("Recibo");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Recibo não foi Salvo.\n\nDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Recibo foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

// The print options stay open after the receipt and go on with their own document, whose number
// this window uses for the receipts it opens and prints.
Tfrmmov_recibo::Tfrmmov_recibo(QWidget* pai)
    : forms::JanelaMovimento(declara(), pai), numeroChamador_(numero_documento) {
    setObjectName(kTelaRecibo);
    montaTela();
}

// Puts back the number read in the constructor, before showEvent replaced it. Being in the
// destructor, it runs however the window was closed.
Tfrmmov_recibo::~Tfrmmov_recibo() { numero_documento = numeroChamador_; }

void Tfrmmov_recibo::montaTela() {
    // These two boxes show what the code lookups found; nobody types in them, so they are
    // read-only and left out of the focus order.
    for (const char* nome : {"edtnome_pessoa", "edtdescricao_instrucao_cobranca"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    // Positions 2 and 3 put Imprimir just before Excluir; the second index counts the button
    // inserted by the first call.
    layoutBotoes()->insertWidget(2, btnimprimir_);
    layoutBotoes()->insertWidget(3, btnexcluir_);
    connect(btnimprimir_, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });
    connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });
    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    layoutNumero()->addWidget(sbconsulta);
    connect(sbconsulta, &QToolButton::clicked, this, [this] { executa([this] { sbconsultaClick(); }); });

    // F4 depends on the focused box: the number box searches receipts, any other passes its object
    // name to consultaCodigo, which ignores names other than the two code boxes.
    defineTecla(Qt::Key_F4, [this] {
        QWidget* f = focusWidget();
        if (f == campo(QStringLiteral("edtnumero"))) {
            sbconsultaClick();
        } else if (f) {
            consultaCodigo(f->objectName());
        }
    });
    liga_teclas_consulta_movimento(*this);
    defineTecla(Qt::Key_F3, [this] {
        QWidget* f = focusWidget();
        if (!f) {
            return;
        }
        // Only the two code boxes have a registration screen behind F3; elsewhere the key does
        // nothing.
        const QString nome = f->objectName();
        if (nome != QLatin1String("edtpessoa") && nome != QLatin1String("edtinstrucao_cobranca")) {
            return;
        }
        // Cleared so that a code left by another window is not still there when the registration
        // screen opens.
        codigo_registro_atual = 0;
        if (nome == QLatin1String("edtpessoa")) {
            cadastra_pessoa_nova(this);
        } else {
            abreTela(QStringLiteral("frmcad_instrucao_cobranca"), this);
        }
        restaura_tela(dm->Firebird, *this);
    });
    // The capture is evaluated before the assignment, so antes holds the handler already installed
    // and it still runs first. The field handlers are attached again after an open, when the
    // dataset's fields are there to receive them.
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        ligaCampos();
    };
}

// The window opens on the receipt handed over in numero_recibo (the print options'), taken once;
// without one, on a new receipt, whatever document number another window left behind.
void Tfrmmov_recibo::showEvent(QShowEvent* e) {
    // Qt sends a show event again when a hidden window reappears; only the first one may choose
    // the receipt, or a later one would replace the number in use.
    const bool primeira = !mostrada_;
    if (primeira) {
        mostrada_ = true;
        // Set before the base handler runs, so the opening already finds the number in place. A
        // negative hand-over counts as none: -1 becomes 0.
        numero_documento = std::max(numero_recibo, 0);
    }
    forms::JanelaMovimento::showEvent(e);
    // Applied after the base handler so that the user's delete permission has the last word on the
    // button.
    btnexcluir_->setEnabled(permite_excluir_tela);
    if (primeira && numero_recibo >= 1) {
        numero_recibo = 0;
        focaCampo(QStringLiteral("edtpessoa"));
    }
}

// With these handlers typed text does not go straight into the column: the handler stores the code
// when the lookup finds it and clears the field otherwise. The window's own lookups call the same
// two methods directly.
void Tfrmmov_recibo::ligaCampos() {
    db::ClientDataSet& c = cabecalho();
    if (!c.active()) {
        return;
    }
    c.fieldByName("PESSOA").onSetText = [this](db::Field&, const QString& t) { pessoaDigitada(t); };
    c.fieldByName("INSTRUCAO_COBRANCA").onSetText = [this](db::Field&, const QString& t) { instrucaoDigitada(t); };
}

void Tfrmmov_recibo::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    db::Statement st(dm->Firebird, "SELECT TIPO_PADRAO_EMISSAO_RECIBO FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    QString tipo = st.next() ? st.field(0).asString().trimmed() : QString();
    st.close();
    // Whatever is not exactly "Despesa" after trimming becomes "Receita", including a company row
    // that is missing or has the column empty, so a new receipt starts with one of the two values
    // the combo offers.
    if (tipo != QLatin1String("Despesa")) {
        tipo = QStringLiteral("Receita");
    }
    c.fieldByName("TIPO").setValue(tipo);
    c.fieldByName("EMISSAO").setValue(relogio().date());
}

// Any kind of person may be on a receipt; an unknown code leaves the field empty.
void Tfrmmov_recibo::pessoaDigitada(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    // The order must match the SELECT below, since the loop pairs them by index: field(2) is
    // CI.NOME and goes to CIDADE_PESSOA.
    static const char* const kDestino[] = {"NOME_PESSOA", "ENDERECO_PESSOA", "CIDADE_PESSOA", "CNPJ_CPF_PESSOA"};
    const int codigo = codigo_digitado(texto);
    db::Statement st(dm->Firebird, "SELECT P.NOME, P.ENDERECO, CI.NOME, P.CNPJ_CPF FROM CAD_PESSOA P "
                                   "LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE WHERE P.CADASTRO = :CODIGO");
    st.param("CODIGO") = codigo;
    st.execute();
    // A code of 0 is refused before a row is fetched, so empty or unreadable text counts as not
    // found.
    const bool achou = codigo > 0 && st.next();
    if (achou) {
        c.fieldByName("PESSOA").setValue(codigo);
    } else {
        c.fieldByName("PESSOA").clear();
    }
    // The row is read while the statement is still open, hence the close after the loop. Clearing
    // all four columns on a miss keeps the former person's name and address from staying beside an
    // empty code.
    for (int i = 0; i < 4; ++i) {
        if (achou) {
            c.fieldByName(kDestino[i]).setValue(st.field(i));
        } else {
            c.fieldByName(kDestino[i]).clear();
        }
    }
    st.close();
}

// Works like pessoaDigitada, but the lookup is also bound to the company, as instruction codes are
// stored per company. Code and description change together, so a description is not left without
// its code.
void Tfrmmov_recibo::instrucaoDigitada(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    const int codigo = codigo_digitado(texto);
    db::Statement st(dm->Firebird,
                     "SELECT DESCRICAO FROM CAD_INSTRUCAO_COBRANCA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO") = codigo;
    st.execute();
    if (codigo > 0 && st.next()) {
        c.fieldByName("INSTRUCAO_COBRANCA").setValue(codigo);
        c.fieldByName("DESCRICAO_INSTRUCAO_COBRANCA").setValue(st.field(0).asString());
    } else {
        c.fieldByName("INSTRUCAO_COBRANCA").clear();
        c.fieldByName("DESCRICAO_INSTRUCAO_COBRANCA").clear();
    }
    st.close();
}

// Stops at the first field that fails: the user is told, the focus goes to its box and Abort ends
// the save. The order of the checks is therefore the order in which the user is asked.
void Tfrmmov_recibo::valida() {
    db::ClientDataSet& c = cabecalho();
    // Leaves by throwing, so nothing after a call to it runs and the checks need no return.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    const auto texto = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    if (verifica_campo_nao_informado(texto("PESSOA"), QStringLiteral("Pessoa"))) {
        para("edtpessoa");
    }
    if (verifica_campo_nao_informado(texto("INSTRUCAO_COBRANCA"), QStringLiteral("Instrução de Cobrança"))) {
        para("edtinstrucao_cobranca");
    }
    const db::Field& emissao = c.fieldByName("EMISSAO");
    // A null date and one that is not a real calendar date get the same message, shown here
    // directly rather than by a verifica_ helper.
    if (emissao.isNull() || !emissao.asDate().isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    if (verifica_valor_nao_informado(QStringLiteral("Valor do Recibo"), c.fieldByName("VALOR").asFloat())) {
        para("edtvalor");
    }
    if (verifica_campo_nao_informado(texto("REFERENCIA"), QStringLiteral("Referência do Recibo"))) {
        para("edtreferencia");
    }
}

// The receipt just stored is printed by the number the save took, which differs from the one
// shown when another workstation stored a receipt meanwhile; a refused save never gets here.
void Tfrmmov_recibo::aposGravar() {
    const int numero = registro().numero();
    imprime_recibo(this, numero);
    // The print option dialog writes its own caption into titulo_tela_atual, so this window's
    // title is put back afterwards.
    titulo_tela_atual = windowTitle();
}

void Tfrmmov_recibo::btnimprimirClick() {
    // A receipt still being typed passes 0 instead of the number on the screen, which is not
    // settled until the save.
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    imprime_recibo(this, gravado ? registro().numero() : 0);
    titulo_tela_atual = windowTitle();
}

// Replaces the receipt on screen. The current record is cleared first, and when the number cannot
// be opened the window goes through btnlimparClick instead of staying half loaded.
void Tfrmmov_recibo::trocaPara(int numero) {
    registro().limpa();
    // The key values follow the order of the table's key, company and then number.
    if (registro().abre({db::Value(empresa_atual), db::Value(numero)})) {
        mostraGravado();
        btnexcluir_->setEnabled(permite_excluir_tela);
    } else {
        btnlimparClick();
    }
}

void Tfrmmov_recibo::btnexcluirClick() {
    exclui_gravado(QStringLiteral("Desejas Realmente Excluir o Recibo de"), "NOME_PESSOA", QStringLiteral("Recibo"));
}

// The lookups act only on a receipt being typed or changed by a user who may save; the chosen
// code goes through the same rules as a typed one.
void Tfrmmov_recibo::consultaCodigo(const QString& controle) {
    const bool pessoa = controle == QLatin1String("edtpessoa");
    if ((!pessoa && controle != QLatin1String("edtinstrucao_cobranca")) || !emEdicao() || !permite_gravar_tela) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    // The name on screen is handed to the search window, while codigo_retorno starts at 0 so that
    // closing it without a choice reads as nothing chosen.
    texto_retorno = c.fieldByName(pessoa ? "NOME_PESSOA" : "DESCRICAO_INSTRUCAO_COBRANCA").asString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    if (pessoa) {
        origem_dados = QStringLiteral("Servidor");
        // All six kinds are switched on because a receipt accepts any person, as pessoaDigitada
        // does.
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = true;
    }
    abreTela(pessoa ? QStringLiteral("frmcons_pessoa") : QStringLiteral("frmcons_instrucao_cobranca"), this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    // The fields can be written only in an editing state. A dataset already in edit or insert is
    // left as it is.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    if (pessoa) {
        pessoaDigitada(QString::number(codigo_retorno));
    } else {
        instrucaoDigitada(QString::number(codigo_retorno));
    }
    focaCampo(controle);
}

// Searches receipts starting from the text in the number box and loads the chosen one through
// trocaPara. With no choice codigo_retorno stays 0 and the current receipt remains.
void Tfrmmov_recibo::sbconsultaClick() {
    auto* numero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
    texto_retorno = numero ? numero->text() : QString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    abreTela(QStringLiteral("frmcons_recibo"), this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno > 0) {
        trocaPara(codigo_retorno);
    }
}

// The supplier flag picks both the table and the person column. SUM without GROUP BY gives one row
// even when nothing was paid, holding NULL. Payments of 100.10 and 50.25 on the same date give
// 150.35.
double soma_pagamentos_do_dia(bool fornecedor, int pessoa, const QDate& data) {
    db::Statement soma(dm->Firebird, fornecedor ? R"sql(SELECT SUM(I.VALOR_PAGO) FROM MOV_IT_CONTAS_PAGAR I
WHERE I.EMPRESA = :EMPRESA AND I.FORNECEDOR = :PESSOA AND I.DATA_PAGAMENTO = :DATA_PAGAMENTO)sql"
                                                : R"sql(SELECT SUM(I.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER I
WHERE I.EMPRESA = :EMPRESA AND I.CLIENTE = :PESSOA AND I.DATA_PAGAMENTO = :DATA_PAGAMENTO)sql");
    soma.param("EMPRESA") = empresa_atual;
    soma.param("PESSOA") = pessoa;
    soma.param("DATA_PAGAMENTO") = data;
    soma.execute();
    const double valor = soma.next() ? arredonda_valor(soma.field(0).asDouble()) : 0;
    soma.close();
    return valor;
}

int grava_recibo_pagamentos(int pessoa, const QDate& emissao, double valor, const QString& tipo,
                            const db::Value& instrucao_cobranca) {
    db::Provider provider(dm->Firebird, "MOV_RECIBO");
    provider.setEmptySql();
    registra_historico_provider(provider, [] { return true; }, QStringLiteral("NUMERO"));
    // Filled by the update hook below while the save runs. The hook holds it by reference, which
    // works because provider and number live in this same function.
    int numero = 0;
    const int tela_recibo = busca_codigo_tela(dm->Firebird, kTelaRecibo);
    audita_sob_tela(provider, [tela_recibo] { return tela_recibo; });
    provider.beforeUpdateRecord = [&numero, audita = provider.beforeUpdateRecord](
                                      db::Provider& p, db::DeltaRecord& d, db::UpdateKind k, bool& a) {
        // The hook already installed runs first and the number is read after it, so a number
        // changed on the way to the table is the one kept.
        audita(p, d, k, a);
        numero = d.newValue("NUMERO").asInteger();
    };
    db::ClientDataSet recibo;
    recibo.setProvider(&provider);
    recibo.open();
    registra_tratamento_erro(recibo, QStringLiteral("MOV_RECIBO"));
    recibo.append();
    recibo.fieldByName("EMPRESA").setValue(empresa_atual);
    // Only a first proposal: the number returned comes from the record as it is being written, not
    // from this field.
    recibo.fieldByName("NUMERO").setValue(static_cast<int>(consulta_proximo_codigo(dm->Firebird, QStringLiteral("MOV_RECIBO"))));
    recibo.fieldByName("PESSOA").setValue(pessoa);
    recibo.fieldByName("EMISSAO").setValue(emissao);
    recibo.fieldByName("VALOR").setValue(valor);
    recibo.fieldByName("REFERENCIA").setValue(QStringLiteral("PAGTO DOS TITULOS"));
    recibo.fieldByName("TIPO").setValue(tipo);
    recibo.fieldByName("INSTRUCAO_COBRANCA").setValue(instrucao_cobranca);
    recibo.post();
    // The hook may have seen a number before the save failed, say 57, so the outcome of the save
    // decides and a refusal still returns 0.
    return salva_alteracoes(dm->Firebird, recibo) ? numero : 0;
}

// Registers factories only; a window is built when its screen name is opened. The lookup and the
// print option are registered along with it because this window depends on both.
void registra_telas_recibo() {
    registerScreen(kTelaRecibo, kTituloRecibo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_recibo>(pai);
    });
    registra_consulta_recibo();
    registra_tela_recibo_opcao_impressao();
}

}  // namespace zx::receber
