#pragma once
// Small routines on texts, numbers and dates shared by windows, reports and file writers.
// Character classes are those of plain ASCII (digits, A to Z, a to z); dates are dd/mm/yyyy.

#include <QDate>
#include <QString>

class QVariant;

namespace zx {
namespace db {
class Field;
}

// Padding never cuts a text already as long or longer.
QString completa_espacos_esquerda(const QString& texto, int tamanho);
QString completa_espacos_direita(const QString& texto, int tamanho);
// One blank on each side per step: the result may be one longer than asked.
QString centraliza_texto(const QString& texto, int tamanho);
QString completa_zeros_direita(const QString& texto, int tamanho);

QString extrai_somente_numeros(const QString& texto);
QString extrai_numeros_virgula_ponto(const QString& texto);
QString extrai_numeros_virgula(const QString& texto);
QString extrai_letras_numeros(const QString& texto);
QString extrai_alfanumericos(const QString& texto);
// Digits, "*" and ","; letters too when the company allows them in barcodes. The one-argument
// form of the login state (app/sessao.h) reads the company switch itself.
QString filtra_codigo_barras(const QString& texto, bool permite_letras);
// A scanned scale label (13 characters beginning "20", the first one the company's scale
// character) cut to its product part, the characters from `inicio` to `fim`; any other code
// is given back as it is.
QString produto_etiqueta_balanca(const QString& codigo, bool usa_balanca, const QString& caracter, int inicio,
                                 int fim);
QString remove_aspas_simples(const QString& texto);
// A LIKE pattern finding `texto` anywhere, its "%", "_" and backslash matching themselves (ESCAPE with a backslash).
QString padrao_like_contendo(const QString& texto);
QString remove_espacos(const QString& texto);

// Everything but letters, digits, blank, "," and "." becomes a blank.
QString substitui_caracteres_especiais(const QString& texto);
// Each CR LF becomes one blank.
QString substitui_quebra_linha(const QString& texto);
QString remove_acentos(const QString& texto);
QString converte_maiusculas(const QString& texto);
// Without trailing blanks and control characters.
QString remove_espacos_finais(const QString& texto);

// The shortest text of the number with a decimal comma, cut (not rounded) two places after it.
QString formata_valor_duas_casas(double valor);
// The fixed instalment of a loan of `valor` in n instalments at a monthly `taxa` percent.
double calcula_valor_parcela(int parcelas, double taxa, double valor);
double calcula_potencia(int expoente, double base);

// Day `dia` of the base date's month (or the next with `proximo_mes`) as d/m/yyyy; a day the
// month lacks gives the month's last day as dd/mm/yyyy.
QString monta_data_dia_mes(int dia, const QString& data_base, bool proximo_mes);
QDate calcula_ultimo_dia_mes(const QDate& data);
QDate calcula_primeiro_dia_mes(const QDate& data);
// That day (1 to 28) this month while today is before it, else next month; any other day
// gives today. Leaves today's parts in dia_data, mes_data and ano_data.
QDate calcula_proxima_data_dia(int dia);
inline int dia_data = 0;
inline int mes_data = 0;
inline int ano_data = 0;
// "05/03/2024 10:00:00" gives "03/05/2024", for SQL literals.
QString formata_data_mes_dia_ano(const QString& data_hora);
QString busca_nome_mes(int mes);
// "5 de Março de 2019".
QString formata_data_extenso(const QDate& data);
// True when the text is a real dd/mm/yyyy date.
bool verifica_data_valida(const QString& texto);
// The greeting of a customer born on that dd/mm/yyyy date, or empty; leaves today's parts in
// dia_data, mes_data and ano_data.
QString monta_mensagem_aniversario(const QString& nascimento);

// Every occurrence of `antigo` replaced (case-sensitive).
QString substitui_texto(const QString& texto, const QString& antigo, const QString& novo);
// Without any "&" (menu captions).
QString remove_e_comercial(const QString& texto);
QString troca_ponto_virgula(const QString& texto);
QString troca_ponto_por_virgula(const QString& texto);
// Line breaks of message texts.
QString obtem_quebra_linha();
QString obtem_quebra_linha_dupla();
// Product descriptions in capitalised words: mode 1 every word, mode 0 only the first of the
// text and of each sentence; measures and short words follow their own lists.
QString formata_texto_maiusculas_minusculas(const QString& texto, int modo);
// "<", ">", "&" and the double quote as HTML entities.
QString escapa_html(const QString& texto);

QString escolhe_texto(bool condicao, const QString& a, const QString& b);
// True when the variant is that text, or a list holding it.
bool verifica_texto_em_variant(const QString& texto, const QVariant& valor);

// Hands memory the process no longer uses back to the system and lets the windows repaint.
void libera_memoria_processo();
// Three short beeps, 200 ms apart, without waiting for them.
void toca_aviso_sonoro();
// The type word of the typed-input prompt for a dataset field: "ftInteger" for an integer,
// "ftDate" for a date, "ftString" for every other type.
QString busca_nome_tipo_campo(const db::Field& campo);
// Where installed programs live (Windows' "ProgramFilesDir"): the system's /usr here; empty
// when there is no such folder.
QString busca_pasta_arquivos_programas();

}  // namespace zx
