/*
 * Edits an email message with its recipients and attachments, saves it and hands it to the sending
 * queue. A declaration describes the header and the two grids to the base window, and the
 * constructor adds the body editor, the send button and the row rules. Sending goes through
 * btnenviarClick: validate, save, check that recipients remain, queue by number, then clear the
 * window. Messages prepared elsewhere arrive through the globals numero_documento and corpo_email
 * and are opened by abreEntregue, with or without showing the window. The hooks set at the end
 * open this window and the progress window on behalf of the sending routines.
 */
#include "printing/umov_email.h"

#include "app/registro_telas.h"
#include "printing/botoes_janela.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/texto_rico.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::printing {
namespace {

forms::DeclaracaoJanelaMovimento declaracao_email(const std::function<void()>& consulta_destino) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = QStringLiteral("frmmov_email");
    d.registro.tabela = "MOV_EMAIL";
    // The order gives the indexes used throughout: 0 for the recipients and 1 for the attachments,
    // in the grid declarations, in registro().detalhe and in the constructor's loop.
    d.registro.detalhes = {"MOV_IT_EMAIL_DESTINATARIO", "MOV_IT_EMAIL_ANEXO"};
    // The audit text leaves blobs out: CORPO_HISTORICO, never written, carries the body's start
    // into it.
    d.registro.sql_cabecalho = R"sql(SELECT E.*, CAST('' AS VARCHAR(1024)) CORPO_HISTORICO
  FROM MOV_EMAIL E
 WHERE E.EMPRESA = :EMPRESA
   AND E.NUMERO = :NUMERO)sql";
    d.titulo = QStringLiteral("Envio de Email");
    d.cabecalho = {
        ui::edit("edtassunto", QStringLiteral("Assunto do Email"), "ASSUNTO", 407).maximo(100),
        ui::combo("cbtipo_envio_email", QStringLiteral("Tipo de envio do Email"), "TIPO_ENVIO_EMAIL", 120,
                  {QStringLiteral("Normal"), QStringLiteral("HTML")}),
    };
    forms::DeclaracaoGradeMovimento dest;
    dest.nome = QStringLiteral("dbdestinatario");
    dest.detalhe = 0;
    dest.colunas = {{"EMAIL_DESTINO", QStringLiteral("Email de Destino (Pressione F4 para Buscar)")},
                    {"SEQ", QStringLiteral("Seq"), {}, true},
                    {"EMAIL_ENVIADO", QStringLiteral("Enviado"), {}, true}};
    dest.salto = [](int) { return 0; };
    // The search is tied to column 0, the address; the other two columns are filled by the
    // program.
    dest.consulta = {{0, consulta_destino}};
    dest.pergunta_exclusao = [](db::ClientDataSet&) { return QStringLiteral("Desejas Realmente Excluir o Destinatário ?"); };
    forms::DeclaracaoGradeMovimento anexo;
    anexo.nome = QStringLiteral("dbanexo");
    anexo.detalhe = 1;
    anexo.colunas = {{"CAMINHO_ARQUIVO", QStringLiteral("Caminho do Arquivo em Anexo (Pressione F4 para Anexar)")},
                     {"SEQ", QStringLiteral("Seq"), {}, true}};
    anexo.salto = [](int) { return 0; };
    anexo.pergunta_exclusao = [](db::ClientDataSet&) { return QStringLiteral("Desejas Realmente Excluir o Anexo ?"); };
    d.grades = {dest, anexo};
    d.item = QStringLiteral("Email");
    d.pergunta_inclusao = QStringLiteral("Desejas Sair sem Enviar o Email ?");
    d.pergunta_alteracao = QStringLiteral("Desejas Sair sem Enviar o Email ?");
    return d;
}

// A recipient needs an address of at least 12 characters with "@".
bool endereco_valido(const QString& endereco) {
    const QString e = endereco.trimmed();
    return e.size() >= 12 && e.contains(QLatin1Char('@'));
}

}  // namespace

// The person column that holds the address a recipient takes: the company's responsible's
// under the original executable's exact name, the person's own otherwise.
const char* coluna_email_pessoa() {
    // The comparison is exact, upper and lower case included, so a renamed executable takes the
    // EMAIL column.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName() == QLatin1String("Zentorix_Sistemas.exe")
               ? "EMAIL_RESPONSAVEL_EMPRESA"
               : "EMAIL";
}

// The lambda holds this before the window is complete, so it may only be called after
// construction, when registro() exists.
Tfrmmov_email::Tfrmmov_email(QWidget* pai)
    : forms::JanelaMovimento(declaracao_email([this] { consultaDestinatario(); }), pai) {
    // Only the buttons are hidden. Their handlers still do the work: btnenviarClick saves through
    // btngravarClick, and opened messages go through btnalterarClick.
    for (const char* oculto : {"btngravar", "btnalterar"}) {
        controle(QLatin1String(oculto))->hide();
    }
    lblnome_conta_ = new QLabel(this);
    lblnome_conta_->setObjectName(QStringLiteral("lblnome_conta"));
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Inserting the account label at position 1 moves the base window's later items down by one;
    // positions 3 to 5 below count on that.
    layout->insertWidget(1, lblnome_conta_);
    // The body is edited with formatting, but only its plain text is stored and sent.
    auto* corpo = new QTextEdit(this);
    corpo->setObjectName(QStringLiteral("metexto"));
    corpo->setMinimumSize(500, 160);
    auto* ligacao = forms::ligaTextoRico(corpo, cabecalho(), "CORPO", false);
    forms::OpcoesTextoRico opcoes;
    opcoes.fonte = QStringLiteral("MS Sans Serif");
    opcoes.tamanho = 8;
    opcoes.tamanho_maximo = 32;
    opcoes.passo_tamanho = 1;
    opcoes.edicao = true;
    // Every change in the editor is written to CORPO, so valida and the saving read the current
    // text from the record without asking the editor.
    opcoes.mudou = [ligacao] { ligacao->grava(); };
    auto* rotulo = new QLabel(QStringLiteral("Texto do Email"), this);
    rotulo->setBuddy(corpo);
    layout->insertWidget(3, rotulo);
    layout->insertWidget(4, new forms::BarraTextoRico(corpo, std::move(opcoes), this));
    layout->insertWidget(5, corpo);
    btnenviar_ = new QPushButton(QStringLiteral("Enviar"), this);
    btnenviar_->setObjectName(QStringLiteral("btnenviar"));
    btnenviar_->setAutoDefault(false);
    layout->addWidget(btnenviar_);
    connect(btnenviar_, &QPushButton::clicked, this, [this] { executa([this] { btnenviarClick(); }); });
    auto* btnconsulta = new QToolButton(this);
    btnconsulta->setObjectName(QStringLiteral("btnconsulta"));
    btnconsulta->setToolTip(QStringLiteral("Consulta"));
    btnconsulta->setText(QStringLiteral("..."));
    // This relies on the first item of the base layout being a horizontal row; the button goes in
    // as its third element.
    static_cast<QHBoxLayout*>(layout->itemAt(0)->layout())->insertWidget(2, btnconsulta);
    connect(btnconsulta, &QToolButton::clicked, this, [this] { executa([this] { btnconsultaClick(); }); });
    defineTecla(Qt::Key_F10, [this] {
        // Moving the focus makes the field being typed in lose it first, so its leaving actions
        // run before the record is read.
        btnenviar_->setFocus();
        btnenviarClick();
    });
    defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); }, Qt::ControlModifier);

    // An account is looked for only when none is set yet.
    if (conta_email_envio == 0 && !seleciona_conta_email(dm->Firebird, QStringLiteral("Padrão"))) {
        mostra_mensagem(QStringLiteral(
            "Para enviar emails pelo sistema é necessário configurar a Conta de Email.\r\n"
            "Por favor, configure a mesma utilizando o item \"Configuração\" no submenu \"Email\".\r\n"
            "Caso a configuração da conta de email já tenha sido feita, verifique se o usuário tem uma conta configurada."));
        // The window can't be rejected before it is opened, so the close waits for the event loop.
        // envia_sem_mostrar doesn't wait for that loop and tests this flag instead.
        sem_conta_ = true;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        auto& linhas = registro().detalhe(i);
        const char* campo = i == 0 ? "EMAIL_DESTINO" : "CAMINHO_ARQUIVO";
        // The handler already installed is copied into the capture before the assignment replaces
        // it, and it runs first, so what it fills in is kept.
        linhas.onNewRecord = [this, i, antes = linhas.onNewRecord](db::ClientDataSet& l) {
            if (antes) {
                antes(l);
            }
            l.fieldByName("SEQ").setValue(grade(i).proximaSequencia());
            if (i == 0) {
                l.fieldByName("EMAIL_ENVIADO").setValue(QStringLiteral("Não"));
            }
        };
        // The check comes after the post, so a bad row is removed rather than refused. A blank
        // attachment goes silently; a recipient that fails endereco_valido, a blank one included,
        // goes with a message.
        linhas.afterPost = [i, campo](db::ClientDataSet& l) {
            const QString valor = l.fieldByName(campo).asString();
            if (i == 1) {
                if (valor.trimmed().isEmpty()) {
                    l.deleteRecord();
                }
                return;
            }
            if (!endereco_valido(valor)) {
                mostra_mensagem(QStringLiteral("Endereço de Email Inválido. Verifique..."));
                l.deleteRecord();
            }
        };
        grade(i).numeraPor("SEQ");
    }
}

void Tfrmmov_email::novoRegistro() {
    auto& c = cabecalho();
    c.fieldByName("DATA").setValue(QDate::currentDate());
    // The account is the one set globally, or chosen by the constructor; the label shows its name
    // from the matching global.
    c.fieldByName("CONTA").setValue(conta_email_envio);
    c.fieldByName("REGISTRO_EXCLUIDO").setValue(QStringLiteral("1"));
    c.fieldByName("TIPO_ENVIO_EMAIL").setValue(QStringLiteral("Normal"));
    lblnome_conta_->setText(nome_conta_email);
}

void Tfrmmov_email::valida() {
    auto& c = cabecalho();
    // The first missing field gets the focus and Abort ends the operation there, so one problem is
    // reported at a time, subject before body.
    if (verifica_campo_nao_informado(c.fieldByName("ASSUNTO").asString().trimmed(), QStringLiteral("Assunto do Email"))) {
        controle(QStringLiteral("edtassunto"))->setFocus();
        throw Abort();
    }
    if (verifica_campo_nao_informado(c.fieldByName("CORPO").asString().trimmed(), QStringLiteral("Texto do Email"))) {
        controle(QStringLiteral("metexto"))->setFocus();
        throw Abort();
    }
    // Saved today.
    if (c.state() != db::ClientDataSet::State::Edit && c.state() != db::ClientDataSet::State::Insert) {
        c.edit();
    }
    c.fieldByName("DATA").setValue(QDate::currentDate());
    // Cut to the 1024 characters the column is declared with in the header query; a body of 3000
    // characters leaves its first 1024 in the audit text.
    c.fieldByName("CORPO_HISTORICO").setValue(c.fieldByName("CORPO").asString().left(1024));
}

bool Tfrmmov_email::abreEntregue() {
    // A number below 1 means nothing was handed over, and the test order avoids querying for it.
    // The record is looked up by company and number, the key the header query expects.
    if (numero_documento < 1 || !registro().abre({db::Value(empresa_atual), db::Value(numero_documento)})) {
        return false;
    }
    btnalterarClick();
    // The record has to be in edit before the body is set. The text in corpo_email replaces the
    // one stored with the message.
    cabecalho().edit();
    cabecalho().fieldByName("CORPO").setValue(corpo_email);
    return true;
}

void Tfrmmov_email::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    if (!entregue_) {
        // Set before the work starts, so a show event arriving meanwhile doesn't open the message
        // again.
        entregue_ = true;
        // The message queued by the sending routine opens ready to be sent.
        executa([this] {
            // The message is opened only if the window is still up and the base class's show left
            // a saved record in place; a new message being typed is not replaced.
            if (isVisible() && registro().estado() == forms::RegistroMovimento::Estado::Gravado &&
                registro().numero() > 0) {
                abreEntregue();
            }
        });
    }
}

void Tfrmmov_email::envia_sem_mostrar() {
    // Without an account nothing is opened or sent, and the constructor has already told the user.
    if (sem_conta_) {
        return;
    }
    if (!verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_email"), windowTitle())) {
        return;  // stays queued
    }
    executa([this] {
        // No show event occurs on this path, so the message is opened here instead of in
        // showEvent.
        if (!abreEntregue()) {
            return;
        }
        // Batch messages go out as HTML whatever type was stored. The change relies on
        // abreEntregue having left the header in edit, and btnenviarClick saves it.
        if (envio_email_lote) {
            cabecalho().fieldByName("TIPO_ENVIO_EMAIL").setValue(QStringLiteral("HTML"));
        }
        btnenviarClick();
    });
}

void Tfrmmov_email::btnenviarClick() {
    btngravarClick();  // the checks, and the message posted
    auto& c = cabecalho();
    // The header may still hold pending changes at this point; they are posted so that grava
    // writes them.
    if (c.state() == db::ClientDataSet::State::Edit || c.state() == db::ClientDataSet::State::Insert) {
        c.post();
    }
    if (!registro().grava()) {
        return;
    }
    // The number is kept in a local because clearing the window at the end drops the record; the
    // global gets it too.
    const int numero = registro().numero();
    numero_documento = numero;
    // Rows with invalid addresses were deleted as they were posted, so the grid may be empty even
    // though the user typed something. The message is already saved by now, so it is reopened by
    // its number for correction instead of being queued.
    const bool semDestino = registro().detalhe(0).isEmpty();
    if (semDestino) {
        mostra_mensagem(QStringLiteral("Não existem destinatários válidos. Verifique..."));
        controle(QStringLiteral("dbdestinatario"))->setFocus();
        registro().abre({db::Value(empresa_atual), db::Value(numero)});
        btnalterarClick();
        return;
    }
    envia_email_fila(dm->Firebird, empresa_atual, numero);
    btnlimparClick();
}

void Tfrmmov_email::consultaDestinatario() {
    // The person search talks through globals: these select customers only, and the zeroed code
    // makes a cancelled search read as no choice.
    texto_retorno.clear();
    codigo_retorno = 0;
    origem_dados = QStringLiteral("Servidor");
    consulta_clientes = true;
    consulta_fornecedores = consulta_vendedores = consulta_funcionarios = false;
    consulta_transportadoras = consulta_convenios = false;
    abreTela(QStringLiteral("frmcons_pessoa"), this);
    if (codigo_retorno < 1) {
        return;
    }
    // A column name can't be a parameter, so it is joined into the text; it comes from two fixed
    // literals, while the person's code goes in as a parameter.
    db::Statement st(dm->Firebird, std::string("SELECT ") + coluna_email_pessoa() + " FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo_retorno;
    st.execute();
    const QString endereco = st.next() ? st.field(0).asString().trimmed() : QString();
    // A person without an address, or not found, leaves the recipients as they were.
    if (endereco.isEmpty()) {
        return;
    }
    auto& l = registro().detalhe(0);
    // The row is made ready before the address goes in. Its format is checked only when the row is
    // posted, by the handler set in the constructor.
    linha_para_preencher(l);
    l.fieldByName("EMAIL_DESTINO").setValue(endereco);
}

void Tfrmmov_email::btnconsultaClick() {
    // The current number goes along in the shared text, and the list answers in codigo_retorno,
    // with 0 for nothing chosen.
    texto_retorno = QString::number(registro().numero());
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_email_mensagem"), this);
    if (codigo_retorno < 1) {
        return;
    }
    auto* numero = findChild<QLineEdit*>(QStringLiteral("edtnumero"));
    numero->setText(QString::number(codigo_retorno));
    // QLineEdit clears its modified mark on setText, so it is set again to make the number count
    // as typed when edtnumeroExit runs.
    numero->setModified(true);
    edtnumeroExit();
    // A message that was found opens for changes; otherwise the window is cleared, so the chosen
    // number isn't left over another message.
    if (registro().estado() == forms::RegistroMovimento::Estado::Gravado) {
        btnalterarClick();
    } else {
        btnlimparClick();
    }
}

namespace {

// "Zentorix Deriravu...": each recipient of the send under way and how it went.
class Tfrmprogresso_email : public ui::Janela {
public:
    Tfrmprogresso_email() {
        setObjectName(QStringLiteral("frmprogresso_email"));
        setWindowTitle(QStringLiteral("Zentorix Deriravu..."));
        setModal(false);  // shown while the sending goes on
        auto* l = new QVBoxLayout(this);
        auto* rotulo = new QLabel(QStringLiteral("Enviando E-mail (s). Aguarde..."), this);
        l->addWidget(rotulo);
        auto* grade = new QTableView(this);
        grade->setObjectName(QStringLiteral("dbprogresso"));
        // The rows come from the data set progresso_email() hands out; the window only displays
        // them and keeps no progress of its own.
        auto* modelo = new ui::ModeloGrade(progresso_email(), this);
        modelo->defineColunas({{"SEQ", QStringLiteral("Seq"), {}, true},
                               {"DESTINO", QStringLiteral("Endereço de Email do Envio"), {}, true},
                               {"STATUS", QStringLiteral("Status"), {}, true}});
        ui::ligaGrade(grade, modelo);
        l->addWidget(grade);
        setCursor(Qt::WaitCursor);
        resize(460, 240);
    }
};

// It becomes null by itself when the window is deleted, by the user closing it or by the hook
// below, so both hooks can test it.
QPointer<Tfrmprogresso_email> frmprogresso_email;

}  // namespace

std::unique_ptr<QDialog> cria_mov_email(QWidget* pai) {
    return std::make_unique<Tfrmmov_email>(pai);
}

void registra_janelas_email() {
    mostra_janela_progresso_email = [] {
        if (!frmprogresso_email) {
            frmprogresso_email = new Tfrmprogresso_email;
            // A window closed by the user is deleted, and the next call to show progress builds a
            // new one.
            frmprogresso_email->setAttribute(Qt::WA_DeleteOnClose);
        }
        frmprogresso_email->show();
    };
    fecha_janela_progresso_email = [] {
        if (frmprogresso_email) {
            // Deleted at once rather than through the event loop, so the window is gone when the
            // hook returns.
            delete frmprogresso_email.data();
        }
    };
    abre_janela_email = [] {
        // Each message gets its own window, destroyed when the hook returns. In batch or silent
        // mode it sends without being shown; otherwise exec holds the caller until the user is
        // done.
        Tfrmmov_email janela;
        if (envio_email_lote || envio_email_silencioso) {
            janela.envia_sem_mostrar();
        } else {
            janela.exec();
        }
    };
}

}  // namespace zx::printing
