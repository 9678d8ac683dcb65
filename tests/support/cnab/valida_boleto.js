#!/usr/bin/env node
// Judges a boleto with validators nobody here wrote, from the npm registry
// (tests/support/npm, installed by scripts/install-deps):
//   node valida_boleto.js BARCODE44 "TYPED LINE"
// The typed line must pass @brazilian-utils/brazilian-utils (its fields' modulo 10 and the
// barcode's FEBRABAN modulo 11) and @mrmgomes/boleto-utils, and rebuild the barcode read. A bank
// barcode is judged through its line: the first checks 44 digits only for utility bills, and
// the second's barcode digit follows the utility-bill rule. Prints what each said as JSON; exit
// 1 on any failure, 2 when a validator is missing.
"use strict";
const path = require("path");
const { createRequire } = require("module");
const requer = createRequire(path.join(__dirname, "..", "npm", "package.json"));
let bu, bol;
try {
    bu = requer("@brazilian-utils/brazilian-utils");
    bol = requer("@mrmgomes/boleto-utils");
} catch (e) {
    console.error("validadores ausentes (scripts/install-deps os instala): " + e.message);
    process.exit(2);
}
const [barras, linha] = process.argv.slice(2);
const digitos = (linha || "").replace(/\D/g, "");
const faltas = [];
const saida = {
    linha_brazilian_utils: bu.isValidBoleto(digitos),
    linha_boleto_utils: bol.validarBoleto(digitos),
    barras_da_linha: digitos.length === 47 ? bol.linhaDigitavel2CodBarras(digitos) : "",
};
if (!saida.linha_brazilian_utils) faltas.push("linha digitável recusada por brazilian-utils");
if (!saida.linha_boleto_utils || !saida.linha_boleto_utils.sucesso) faltas.push("linha digitável recusada por boleto-utils");
if (saida.barras_da_linha !== barras) faltas.push("a linha digitável não refaz o código de barras");
console.log(JSON.stringify(saida));
for (const f of faltas) console.error(f);
process.exit(faltas.length ? 1 : 0);
