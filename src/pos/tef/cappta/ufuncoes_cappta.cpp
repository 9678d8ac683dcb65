/*
 * Drives a card payment through the Cappta client library, whose functions are fetched by name at
 * run time. One client per process is created on demand, authenticated and configured by
 * verifica_cappta_ativo, and the other calls throw ErroCappta while it does not exist. A payment,
 * reprint or cancellation first starts an operation, then itera_operacao_cappta polls the client
 * and answers its questions until the dialogue ends. Vouchers and control number land in the
 * shared transacao_tef, while transacao_cappta_aberta tells whether a payment still awaits
 * finaliza_transacao_cappta, which confirms or undoes it.
 */
#include "pos/tef/cappta/ufuncoes_cappta.h"

#include "app/sessao.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/segredos.h"
#include "platform/os/biblioteca_fornecedor.h"
#include "platform/ui/message_driver.h"
#include "pos/tef/arquivos_tef.h"
#include "pos/tef/cappta/entradas_cappta.h"
#include "pos/tef/ufuncoes_tef.h"

#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace zx {
namespace cappta_interno {

// One typed pointer per entry of ZX_CAPPTA_ENTRADAS, named like the exported function. The same
// list drives the lookup in cria_cliente, so a new entry point needs only its line there. A
// pointer still null is caught by entrada() when it is used.
struct Entradas {
#define ZX_CAPPTA_PONTEIRO(nome, parametros) int(*nome) parametros = nullptr;
    ZX_CAPPTA_ENTRADAS(ZX_CAPPTA_PONTEIRO)
#undef ZX_CAPPTA_PONTEIRO
};

// The loaded library and the client object made in it, released with it (at the latest when
// the program ends).
struct Cliente {
    Cliente() = default;
    // A copy would hand the same objeto to Cappta_LiberaCliente twice.
    Cliente(const Cliente&) = delete;
    Cliente& operator=(const Cliente&) = delete;
    // Runs before the members are destroyed, so the library is still held while its release
    // function is called. With objeto null, as after a failed creation, there is nothing to
    // release.
    ~Cliente() {
        if (objeto && entradas.Cappta_LiberaCliente) {
            entradas.Cappta_LiberaCliente(objeto);
        }
    }
    os::BibliotecaFornecedor biblioteca;
    QString arquivo;
    Entradas entradas;
    void* objeto = nullptr;
};

// The single slot for the client, null until cria_cliente succeeds and again after
// libera_cliente_cappta. It is returned by reference because both of them replace its content.
std::unique_ptr<Cliente>& cliente_cappta() {
    static std::unique_ptr<Cliente> cliente;
    return cliente;
}

// A null pointer from the library becomes an empty text, so the readers need to test only for
// emptiness.
QString texto(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// The handle is passed apart from c because a failed creation has none: cria_cliente asks with
// null. The buffer starts zeroed and its full size is passed, so a longer message arrives cut.
QString ultimo_erro(const Cliente& c, void* objeto) {
    if (!c.entradas.Cappta_UltimoErro) {
        return QStringLiteral("Erro no cliente Cappta.");
    }
    std::array<char, 2048> buffer{};
    c.entradas.Cappta_UltimoErro(objeto, buffer.data(), int(buffer.size()));
    return QString::fromUtf8(buffer.data());
}

// A call's result: anything but 0 is the error the client raised.
void verifica(const Cliente& c, int retorno) {
    if (retorno != 0) {
        throw ErroCappta(ultimo_erro(c, c.objeto));
    }
}

// Checks a pointer at the moment of use, so a library lacking one function still serves the
// operations that do not need it. The error names both the function and the library file.
template <class F>
F* entrada(const Cliente& c, F* f, const char* nome) {
    if (!f) {
        throw ErroCappta(QStringLiteral("Função %1 não encontrada na biblioteca %2")
                             .arg(QString::fromLatin1(nome), c.arquivo));
    }
    return f;
}

// Turns a call made before verifica_cappta_ativo, or after the release, into an ErroCappta instead
// of a null dereference.
Cliente& cliente() {
    if (!cliente_cappta()) {
        throw ErroCappta(QStringLiteral("O cliente Cappta não foi iniciado."));
    }
    return *cliente_cappta();
}

// Calls the entry point on the client object; an error it raises becomes ErroCappta.
#define ZX_CAPPTA(nome, ...)                                                                   \
    [&]() {                                                                                    \
        cappta_interno::Cliente& c_ = cappta_interno::cliente();                               \
        cappta_interno::verifica(                                                              \
            c_, cappta_interno::entrada(c_, c_.entradas.nome, #nome)(c_.objeto, __VA_ARGS__)); \
    }()
// Separate from ZX_CAPPTA because an empty __VA_ARGS__ would leave a comma after c_.objeto.
#define ZX_CAPPTA_SEM_ARGUMENTOS(nome)                                                             \
    [&]() {                                                                                        \
        cappta_interno::Cliente& c_ = cappta_interno::cliente();                                   \
        cappta_interno::verifica(c_,                                                               \
                                 cappta_interno::entrada(c_, c_.entradas.nome, #nome)(c_.objeto)); \
    }()

// Builds the client in a local pointer and publishes it only when complete: a throw on the way
// leaves the slot as it was, and the half-built one is destroyed.
void cria_cliente() {
    auto c = std::make_unique<Cliente>();
    const QString caminho = biblioteca_cappta();
    c->arquivo = QFileInfo(caminho).fileName();
    if (caminho.isEmpty() || !c->biblioteca.carrega(caminho)) {
        throw ErroCappta(QStringLiteral("Biblioteca do TEF Cappta não encontrada: ") + caminho);
    }
#define ZX_CAPPTA_BUSCA(nome, parametros) \
    c->entradas.nome = reinterpret_cast<decltype(c->entradas.nome)>(c->biblioteca.rotina(#nome));
    // Names are not checked here. Only Cappta_CriaCliente is required at once, by the entrada()
    // call below.
    ZX_CAPPTA_ENTRADAS(ZX_CAPPTA_BUSCA)
#undef ZX_CAPPTA_BUSCA
    void* objeto = nullptr;
    if (entrada(*c, c->entradas.Cappta_CriaCliente, "Cappta_CriaCliente")(&objeto) != 0 ||
        !objeto) {
        throw ErroCappta(ultimo_erro(*c, nullptr));
    }
    c->objeto = objeto;
    cliente_cappta() = std::move(c);
    // Authentication belongs to a client object, so a new one has to go through it again.
    cappta_autenticado = false;
}

// The texts of one iteration, read at once: the client's own copies last only until its next
// call.
struct Iteracao {
    int tipos = 0;
    int estado = 0;
    QString pergunta;
    QString cabecalho;
    struct Item {
        QString numero_controle, bandeira, adquirente;
        double valor = 0;
        QDateTime data_hora;
    };
    QList<Item> itens;
    QString motivo;
    QString comprovante_cliente;
    QString comprovante_loja;
};

// Fetches the next iteration and copies it whole before returning, since the answer sent
// afterwards is itself a call that invalidates the client's texts and item list.
Iteracao proxima_iteracao() {
    ZxCapptaIteracao bruta{};
    ZX_CAPPTA(Cappta_ProximaIteracao, &bruta);
    Iteracao it;
    it.tipos = bruta.tipos;
    it.estado = bruta.estado;
    it.pergunta = texto(bruta.pergunta);
    it.cabecalho = texto(bruta.cabecalho);
    // The null test covers a count that comes without a list; the iteration then simply has no
    // items.
    for (int i = 0; i < bruta.quantidade_itens && bruta.itens; ++i) {
        const ZxCapptaItemLista& b = bruta.itens[i];
        it.itens.append({texto(b.numero_controle), texto(b.bandeira), texto(b.adquirente), b.valor,
                         QDateTime::fromString(texto(b.data_hora), Qt::ISODate)});
    }
    it.motivo = texto(bruta.motivo);
    it.comprovante_cliente = texto(bruta.comprovante_cliente);
    it.comprovante_loja = texto(bruta.comprovante_loja);
    return it;
}

// The operator's answer goes as typed; none goes as one blank with the "no answer" action.
void envia_resposta(const QString& resposta) {
    // Only a truly empty text counts as no answer. Blanks typed by the operator go as an informed
    // answer.
    const bool vazia = resposta.isEmpty();
    const QByteArray utf8 = (vazia ? QStringLiteral(" ") : resposta).toUtf8();
    ZX_CAPPTA(Cappta_RespondeIteracao, utf8.constData(),
              vazia ? ZX_CAPPTA_RESPOSTA_AUSENTE : ZX_CAPPTA_RESPOSTA_INFORMADA);
}

void responde_pergunta_cappta(const Iteracao& it) {
    envia_resposta(caixa_entrada_cappta(QStringLiteral("SPagamento com Cartão"), it.pergunta));
}

// A number as the system's general format writes it: no fixed decimals, decimal comma.
QString formato_geral(double valor) {
    // Up to 15 significant digits and no trailing zeros: 12.5 gives "12,5" and 100 gives "100".
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Shows the header and every transaction in one box and sends back what is typed. The answer is
// not compared with the list here; judging it is left to the client.
void responde_lista_cappta(const Iteracao& it) {
    QString pergunta = it.cabecalho;
    for (const Iteracao::Item& item : it.itens) {
        pergunta += QStringLiteral("\r\nNúmero de Controle: ") + item.numero_controle +
                    QStringLiteral("\r\nBandeira: ") + item.bandeira +
                    QStringLiteral("\r\nAdquirente: ") + item.adquirente +
                    QStringLiteral("\r\nValor: ") + formato_geral(item.valor) +
                    QStringLiteral("\r\nData: ") +
                    item.data_hora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    envia_resposta(caixa_entrada_cappta(QStringLiteral("Pagamento com Cartão"), pergunta));
}

// The line end added here also closes the last line, so the search for the end of the control
// number finds one even when the voucher stops right after it.
QString sem_aspas(const QString& comprovante) {
    return QString(comprovante).remove(QLatin1Char('"')) + QStringLiteral("\r\n");
}

// Replaces the three Cappta texts of transacao_tef with those of an approved iteration. They are
// cleared first, so a voucher that does not come now cannot be mistaken for an earlier one.
void obtem_comprovantes_cappta(const Iteracao& it) {
    TransacaoTef& t = transacao_tef;
    t.numero_controle_cappta.clear();
    t.comprovante_cliente_cappta.clear();
    t.comprovante_loja_cappta.clear();
    if (!it.comprovante_cliente.isEmpty()) {
        t.comprovante_cliente_cappta = sem_aspas(it.comprovante_cliente);
    }
    if (!it.comprovante_loja.isEmpty()) {
        t.comprovante_loja_cappta = sem_aspas(it.comprovante_loja);
    }
    // The voucher always ends in a line end once sem_aspas has run, hence the trim before testing
    // for blank. The card holder's voucher is preferred as the source of the control number; the
    // store's serves when that one is blank.
    const bool cliente_em_branco = t.comprovante_cliente_cappta.trimmed().isEmpty();
    if (cliente_em_branco && t.comprovante_loja_cappta.trimmed().isEmpty()) {
        return;
    }
    const QString& comprovante =
        cliente_em_branco ? t.comprovante_loja_cappta : t.comprovante_cliente_cappta;
    static const QString marca = QStringLiteral("CONTROLE= ");
    const qsizetype inicio = comprovante.indexOf(marca);
    if (inicio < 0) {
        t.numero_controle_cappta = comprovante;
        return;
    }
    // The number runs from the end of the mark to the end of its line. With "CONTROLE= 4711" at
    // the start of the text, inicio is 0, valor 10 and fim 14, so mid(10, 4) gives "4711".
    const qsizetype valor = inicio + marca.size();
    const qsizetype fim = comprovante.indexOf(QStringLiteral("\r\n"), valor);
    t.numero_controle_cappta = comprovante.mid(valor, fim < 0 ? -1 : fim - valor);
}

// 1 approved, -1 declined, 0 for a dialogue that ended otherwise, be it "Pendente" or empty.
int resultado_pagamento(const QString& resultado) {
    if (resultado == QLatin1String("Aprovada")) {
        return 1;
    }
    return resultado == QLatin1String("Recusada") ? -1 : 0;
}

// A payment's dialogue. An error the client raises on the way leaves it open on the client's
// side: it is undone before the error goes on to the payment dialog.
int itera_pagamento() {
    // Set before the dialogue because finaliza_transacao_cappta does nothing while it is false,
    // and the undo below would be skipped. It stays true on a normal return, whatever the result,
    // until the caller finalizes.
    transacao_cappta_aberta = true;
    QString resultado;
    try {
        resultado = itera_operacao_cappta();
    } catch (...) {
        try {
            finaliza_transacao_cappta(QStringLiteral("Nao"));
        } catch (const std::exception&) {
            // The first error is the one the operator must see.
        }
        throw;
    }
    return resultado_pagamento(resultado);
}

// The operator's text for an authentication code. Codes without one, 0 included, give an empty
// text, and autentica_cappta then shows nothing.
QString mensagem_autenticacao(int codigo) {
    switch (codigo) {
        case 1:
            return QStringLiteral(
                "Não autorizado. Por favor, realize a autenticação para utilizar o CapptaGpPlus.");
        case 2:
            return QStringLiteral(
                "O CapptaGpPlus esta sendo inicializado, tente novamente em alguns instantes.");
        case 3:
            return QStringLiteral("O formato da requisição recebida pelo CapptaGpPlus é inválido.");
        case 4:
            return QStringLiteral("Operação cancelada pelo operador.");
        case 7:
            return QStringLiteral("Ocorreu um erro interno no CapptaGpPlus.");
        case 8:
            return QStringLiteral(
                "Ocorreu um erro na comunicação entre a CappAPI e o CapptaGpPlus.");
        default:
            return {};
    }
}

// The plain box, not the system's "Atenção" one.
void mostra_caixa_simples(const QString& texto) {
    ui::MessageRequest caixa;
    caixa.kind = QStringLiteral("Mensagem");
    caixa.text = texto;
    ui::messageDriver().present(caixa);
}

}  // namespace cappta_interno

// Trimmed so that a setting holding only blanks counts as empty, which cria_cliente refuses.
QString biblioteca_cappta() {
    return ArquivoIni(caminho_arquivo_ini())
        .le(QStringLiteral("TEF"), QStringLiteral("Biblioteca_Cappta"))
        .trimmed();
}

bool cliente_cappta_criado() {
    return cappta_interno::cliente_cappta() != nullptr;
}

// Makes the client ready, doing only the steps still lacking. A client whose authentication failed
// is kept, so the next attempt authenticates without loading the library again.
bool verifica_cappta_ativo() {
    if (!cappta_interno::cliente_cappta()) {
        try {
            cappta_interno::cria_cliente();
        } catch (const ErroCappta& e) {
            mostra_mensagem(e.texto());
            return false;
        }
    }
    if (cappta_autenticado) {
        return true;
    }
    if (autentica_cappta() != 0) {
        return false;
    }
    configura_cappta(true);
    // Set last: if the configuration throws, the next call authenticates and configures again.
    cappta_autenticado = true;
    return true;
}

// Clears the texts and flags along with the client, since they describe its last operation. The
// next verifica_cappta_ativo starts from the library load.
void libera_cliente_cappta() {
    transacao_tef.comprovante_cliente_cappta.clear();
    transacao_tef.comprovante_loja_cappta.clear();
    transacao_tef.numero_controle_cappta.clear();
    cappta_interno::cliente_cappta().reset();
    cappta_autenticado = false;
    transacao_cappta_aberta = false;
}

// Returns 0 only when authenticated. Two results are kept apart: the call's own return, which
// becomes ErroCappta, and codigo, the client's verdict on the credentials.
int autentica_cappta() {
    try {
        // Secret columns: sealed, or still in clear as older versions kept them. A till that
        // keeps no key of its own uses the company's.
        QString guardada = tef_interno::caixa_tef("CAPPTA_CHAVE");
        if (guardada.isEmpty()) {
            guardada = tef_interno::empresa_tef("CHAVE_AUTENTICACAO_TEF_CAPPTA");
        }
        // The byte arrays are named locals because the client receives pointers into them, which
        // must stay valid through the call.
        const QByteArray chave = abre_segredo(guardada, FormaAntiga::Claro).toUtf8();
        const int pdv = tef_interno::caixa_tef("CAPPTA_PDV").toInt();
        const QByteArray cnpj = obtem_cnpj_empresa_numeros().toUtf8();
        int codigo = 0;
        ZX_CAPPTA(Cappta_Autentica, cnpj.constData(), pdv, chave.constData(), &codigo);
        if (const QString mensagem = cappta_interno::mensagem_autenticacao(codigo);
            !mensagem.isEmpty()) {
            cappta_interno::mostra_caixa_simples(mensagem);
        }
        return codigo;
    } catch (const ErroCappta& e) {
        mostra_mensagem(e.texto());
    } catch (const std::exception& e) {
        mostra_mensagem(QString::fromStdString(e.what()));
    }
    // Reached after either exception, already shown to the operator; being other than 0, it makes
    // verifica_cappta_ativo fail.
    return 9;
}

void configura_cappta(bool ligado) {
    const ZxCapptaConfiguracoes configuracoes{ligado ? 1 : 0};
    ZX_CAPPTA(Cappta_Configura, &configuracoes);
}

// If the start call throws, no dialogue was opened and transacao_cappta_aberta is untouched, so
// there is nothing to undo. The same holds for credit.
int pagamento_debito_cappta(double valor) {
    ZX_CAPPTA(Cappta_PagamentoDebito, valor);
    return cappta_interno::itera_pagamento();
}

int pagamento_credito_cappta(int parcelas, int tipo, double valor) {
    // Three installments give {3, 1, tipo}; a single one gives {1, 0, tipo}.
    const ZxCapptaDetalhesCredito detalhes{parcelas, parcelas > 1 ? 1 : 0, tipo};
    ZX_CAPPTA(Cappta_PagamentoCredito, valor, &detalhes);
    return cappta_interno::itera_pagamento();
}

// Runs the dialogue of whichever operation was started and returns its last outcome: "Aprovada",
// "Recusada", "Pendente" or empty. The old vouchers go first, so that after a dialogue without
// approval none is left to print.
QString itera_operacao_cappta() {
    QString resultado;
    transacao_tef.comprovante_cliente_cappta.clear();
    transacao_tef.comprovante_loja_cappta.clear();
    for (;;) {
        cappta_interno::Iteracao it;
        try {
            it = cappta_interno::proxima_iteracao();
        } catch (const ErroCappta& e) {
            // The client reports that no operation is in progress as an error; here it is a normal
            // end, and the outcome gathered so far stands. Other errors go on to the caller.
            if (e.texto() == kCapptaSemOperacao) {
                return resultado;
            }
            throw;
        }
        // The kinds are bits and one iteration may carry several, hence separate tests instead of
        // a chain. A later kind overwrites the result of an earlier one.
        if (it.tipos & ZX_CAPPTA_AGUARDANDO) {
            relogio_tef().espera(kEsperaIteracaoCapptaMs);
        }
        if (it.tipos & ZX_CAPPTA_PERGUNTA) {
            cappta_interno::responde_pergunta_cappta(it);
        }
        if (it.tipos & ZX_CAPPTA_LISTA) {
            cappta_interno::responde_lista_cappta(it);
            resultado = QStringLiteral("Pendente");
        }
        if (it.tipos & ZX_CAPPTA_RECUSADA) {
            mostra_mensagem(it.motivo);
            resultado = QStringLiteral("Recusada");
        }
        if (it.tipos & ZX_CAPPTA_APROVADA) {
            cappta_interno::obtem_comprovantes_cappta(it);
            transacao_tef.comprovante_tef_disponivel = true;
            resultado = QStringLiteral("Aprovada");
        }
        // Tested after the kinds, so the vouchers or refusal carried by the closing iteration are
        // still handled.
        if (it.estado == 1 || it.estado == 2) {
            return resultado;
        }
    }
}

// Returns the codes of resultado_pagamento, or -2 when forma_pagamento_cappta is neither 4 nor 5,
// in which case the client is not called.
int efetua_transacao_cappta() {
    const QString parcelamento = tef_interno::caixa_tef("CAPPTA_TIPO_PARCELAMENTO");
    // The setting offers only the two; anything else is taken as the administrator's.
    const int tipo = parcelamento == QLatin1String("Loja") ? 2 : 1;
    // The amount is held as text in cents: "1250" becomes 12.5.
    const double valor = transacao_tef.valor_tef.trimmed().toDouble() / 100.0;
    if (forma_pagamento_cappta == 4) {
        return pagamento_credito_cappta(parcelas_cappta, tipo, valor);
    }
    if (forma_pagamento_cappta == 5) {
        return pagamento_debito_cappta(valor);
    }
    return -2;
}

void finaliza_transacao_cappta(const QString& resposta) {
    if (!transacao_cappta_aberta) {
        return;
    }
    // Cleared before the call, so a confirmation or undo that throws is not sent a second time by
    // a later finalization. An answer other than "Sim" or "Nao" only clears the flag.
    transacao_cappta_aberta = false;
    if (resposta == QLatin1String("Sim")) {
        ZX_CAPPTA_SEM_ARGUMENTOS(Cappta_ConfirmaPagamentos);
    } else if (resposta == QLatin1String("Nao")) {
        ZX_CAPPTA_SEM_ARGUMENTOS(Cappta_DesfazPagamentos);
    }
}

// Runs the dialogue for its effect on transacao_tef, where an approved iteration leaves the
// vouchers; the outcome itself is dropped.
void reimprime_transacao_cappta(const QString& numero_controle) {
    const QByteArray controle = numero_controle.toUtf8();
    ZX_CAPPTA(Cappta_Reimprime, controle.constData(), 1);
    // A reprint leaves no payment to settle, so a later finaliza_transacao_cappta must not confirm
    // or undo anything.
    transacao_cappta_aberta = false;
    itera_operacao_cappta();
}

// Gives the outcome of the dialogue. An empty text means either that no password was given, and
// the client was not called, or that the dialogue ended without an outcome.
QString cancela_transacao_cappta(const QString& numero_controle, const QString& senha) {
    if (senha.isEmpty()) {
        mostra_mensagem(QStringLiteral("A senha administrativa não foi informada. Verifique..."));
        return {};
    }
    const QByteArray s = senha.toUtf8();
    const QByteArray controle = numero_controle.toUtf8();
    ZX_CAPPTA(Cappta_CancelaPagamento, s.constData(), controle.constData());
    transacao_cappta_aberta = false;
    return itera_operacao_cappta();
}

QString caixa_entrada_cappta(const QString& legenda, const QString& pergunta, const QString& padrao,
                             bool senha) {
    QDialog caixa;
    caixa.setObjectName(QStringLiteral("frmcaixa_entrada_cappta"));
    caixa.setWindowTitle(legenda);
    // The questions break lines with "\r\n"; the label needs only the "\n".
    auto* rotulo = new QLabel(QString(pergunta).remove(QLatin1Char('\r')), &caixa);
    rotulo->setObjectName(QStringLiteral("lblpergunta"));
    auto* resposta = new QLineEdit(padrao, &caixa);
    resposta->setObjectName(QStringLiteral("edtresposta"));
    if (senha) {
        resposta->setEchoMode(QLineEdit::Password);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), &caixa);
    ok->setObjectName(QStringLiteral("btnok"));
    // Enter in the answer field accepts the box.
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &caixa);
    cancelar->setObjectName(QStringLiteral("btncancelar"));
    QObject::connect(ok, &QPushButton::clicked, &caixa, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &caixa, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(&caixa);
    layout->addWidget(rotulo);
    layout->addWidget(resposta);
    layout->addLayout(botoes);
    // Left without an answer, the box gives back what it was opened with.
    return caixa.exec() == QDialog::Accepted ? resposta->text() : padrao;
}

}  // namespace zx

#undef ZX_CAPPTA
#undef ZX_CAPPTA_SEM_ARGUMENTOS
