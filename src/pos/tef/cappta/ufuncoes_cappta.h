#pragma once
// The Cappta client under the TEF layer: the client library loaded by full path, the client
// created once per run and authenticated at the first activity check that succeeds, and the
// card dialogue driven iteration by iteration, its questions and lists answered by the operator.
// The routines the till calls from outside are declared in pos/tef/ufuncoes_tef.h.

#include <QString>

#include <stdexcept>

namespace zx {

// An error the client raised (or its library missing); the text is the client's own.
class ErroCappta : public std::runtime_error {
public:
    explicit ErroCappta(const QString& texto)
        : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The error the client raises when asked for an iteration with nothing started: the dialogue
// simply ended.
inline const QString kCapptaSemOperacao = QStringLiteral(
    "Antes de iterar, é necessário iniciar um pagamento ou uma operação administrativa");
// The pause of a waiting iteration.
inline constexpr int kEsperaIteracaoCapptaMs = 5000;

// The run's state.
inline bool cappta_autenticado = false;
inline bool transacao_cappta_aberta = false;

// Absolute path of the client library (INI [TEF] Biblioteca_Cappta).
QString biblioteca_cappta();
// True once the client object exists in this run.
bool cliente_cappta_criado();
// The Cappta branch of verifica_tef_ativo: creates the client when there is none and
// authenticates and configures it once per run.
bool verifica_cappta_ativo();
// Program end (and between tests): the voucher texts and control number cleared, the client
// released, the library unloaded, the run state back to its start.
void libera_cliente_cappta();

// The code of the authentication (0 success; 9 when the call raised an error, then shown).
int autentica_cappta();
void configura_cappta(bool ligado);
int pagamento_debito_cappta(double valor);
int pagamento_credito_cappta(int parcelas, int tipo, double valor);
// "Aprovada", "Recusada", "Pendente" or empty.
QString itera_operacao_cappta();

// The operator's answer in an input box (empty when left without one); a password is not
// shown as it is typed.
QString caixa_entrada_cappta(const QString& legenda, const QString& pergunta,
                             const QString& padrao = {}, bool senha = false);

}  // namespace zx
